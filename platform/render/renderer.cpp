/*
 * Manages what a renderer draws: its material slots and its mesh, both completed on demand. Shared
 * materials are used until someone asks for own copies; then every slot is cloned at once, and
 * drawing prefers the clones. The mesh is built from the shape on first use and kept until a new
 * shape or mesh replaces it.
 */
#include "platform/render/renderer.hpp"

#include "platform/render/material.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene_data/field_codecs.hpp"

namespace Platform {
namespace {

// One constant instance stands in for every missing material. It is cloned before being handed out
// for changes, so it keeps its defaults.
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

}  // namespace

Json JsonCodec<MaterialSlots, void>::Write(const MaterialSlots& value, const WriteContext& context) {
    return JsonCodec<std::vector<Material*>>::Write(value.shared, context);
}

void JsonCodec<MaterialSlots, void>::Read(const Json& json, MaterialSlots& value,
                                          const ReadContext& context) {
    JsonCodec<std::vector<Material*>>::Read(json, value.shared, context);
    // Own copies were cloned from the previous shared list, so they must not outlive it. They are
    // not written out either.
    value.own.clear();
}

void JsonCodec<MaterialSlots, void>::Copy(const MaterialSlots& from, MaterialSlots& to, const WriteContext&) {
    to.shared = from.shared;
    to.own.clear();
    for (const auto& own : from.own)
        to.own.push_back(own->Clone());
}

Material* Renderer::SharedMaterial() const {
    return _materials.shared.empty() ? nullptr : _materials.shared.front();
}

void Renderer::SetSharedMaterial(Platform::Material* material) {
    if (_materials.shared.empty())
        _materials.shared.push_back(material);
    else
        _materials.shared.front() = material;
    // The old copy is destroyed here, so pointers and references obtained earlier from Material()
    // or Materials() for this slot become invalid.
    if (!_materials.own.empty()) _materials.own.front() = (material ? *material : DefaultMaterial()).Clone();
}

void Renderer::SetSharedMaterials(std::vector<Platform::Material*> materials) {
    _materials.shared = std::move(materials);
    _materials.own.clear();
}

std::size_t Renderer::MaterialCount() const {
    return _materials.shared.empty() ? 1 : _materials.shared.size();
}

// Fills all slots together, keeping `own` either empty or one per slot. With no shared materials
// the count is still 1, so front() in Material() has an element.
void Renderer::MakeOwnMaterials() {
    if (!_materials.own.empty()) return;
    for (std::size_t i = 0; i < MaterialCount(); ++i) {
        const Platform::Material* shared = i < _materials.shared.size() ? _materials.shared[i] : nullptr;
        _materials.own.push_back((shared ? *shared : DefaultMaterial()).Clone());
    }
}

Material& Renderer::Material() {
    MakeOwnMaterials();
    return *_materials.own.front();
}

std::vector<Material*> Renderer::Materials() {
    MakeOwnMaterials();
    std::vector<Platform::Material*> result;
    for (auto& own : _materials.own)
        result.push_back(own.get());
    return result;
}

const Material& Renderer::DrawMaterial(std::size_t index) const {
    if (index < _materials.own.size()) return *_materials.own[index];
    if (index < _materials.shared.size() && _materials.shared[index]) return *_materials.shared[index];
    return DefaultMaterial();
}

void Renderer::SetShape(const MeshShape& shape) {
    _mesh = shape;
    _builtMesh.reset();
}

void Renderer::SetMesh(std::shared_ptr<const Platform::Mesh> mesh) {
    // The shape is left as it was, so passing null makes the next SharedMesh call build from it
    // again.
    _builtMesh = std::move(mesh);
}

const Mesh& Renderer::Mesh() const {
    // The temporary pointer ends with this statement, but `_builtMesh` still owns the mesh. The
    // reference holds until SetShape or SetMesh replaces it.
    return *SharedMesh();
}

std::shared_ptr<const Mesh> Renderer::SharedMesh() const {
    if (!_builtMesh) _builtMesh = std::make_shared<const Platform::Mesh>(Platform::Mesh::FromShape(_mesh));
    return _builtMesh;
}

Bounds Renderer::Bounds() const {
    return LocalBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

void Renderer::OnDestroy() {
    // Ends the own materials' lifetimes with the renderer, so tweens on them stop at once.
    _materials.own.clear();
}

}  // namespace Platform

#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/bounds.hpp"
#include "platform/reflect/type_registry.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_shape.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

/// A renderer's material slots: the authored (shared) materials and, once read through the
/// renderer, its own copies of them. Stored as the list of the shared materials' identifiers.
/// Copying a renderer (a template) copies the shared list and gives the copy its own copies
/// of whatever own materials the original had made, so the copy looks the same and fades on
/// its own.
struct MaterialSlots {
    std::vector<Material*> shared;
    std::vector<std::unique_ptr<Material>> own;  // empty, or one per slot
};

template <class T, class Enable>
struct JsonCodec;
template <>
struct JsonCodec<MaterialSlots, void> {
    static Json Write(const MaterialSlots& value, const WriteContext& context);
    static void Read(const Json& json, MaterialSlots& value, const ReadContext& context);
    static void Copy(const MaterialSlots& from, MaterialSlots& to, const WriteContext& context);
};

/// Draws a mesh on its node with its materials. The mesh comes from the authored `_mesh`
/// shape (or from `SetMesh` in code); its rendered bounds follow the node.
///
/// Materials, as game code expects them:
/// - `Material()` / `Materials()` give this renderer's own copies, made from the shared
///   materials on first access; changing them changes only this renderer.
/// - `SharedMaterial()` / `SharedMaterials()` are the authored assets, shared by every
///   renderer that names them; changing one changes all of them.
///
///     auto* mesh = fruit.GetComponentInChildren<MeshRenderer>();
///     mesh->Material().SetAlpha(0.5f);          // only this fruit
///     Bounds box = mesh->Bounds();              // world centre and size, now
class Renderer : public Component {
public:
    /// The first shared material, or null.
    Platform::Material* SharedMaterial() const;
    /// Replaces the first slot's shared material; an own copy of that slot becomes a fresh copy
    /// of the new one.
    void SetSharedMaterial(Platform::Material* material);
    const std::vector<Platform::Material*>& SharedMaterials() const { return _materials.shared; }
    /// Replaces every slot; own copies are dropped.
    void SetSharedMaterials(std::vector<Platform::Material*> materials);

    /// This renderer's own copy of its first material (made on first access; a renderer
    /// without materials gets a white "Standard" one).
    Platform::Material& Material();
    /// This renderer's own copies of all its materials (at least one).
    std::vector<Platform::Material*> Materials();
    bool HasOwnMaterials() const { return !_materials.own.empty(); }
    /// Number of material slots (at least one).
    std::size_t MaterialCount() const;
    /// What slot `index` is drawn with: the own copy if made, else the shared material, else
    /// the default white material.
    const Platform::Material& DrawMaterial(std::size_t index) const;

    const MeshShape& Shape() const { return _mesh; }
    void SetShape(const MeshShape& shape);
    /// A mesh made in code; it replaces the shape's mesh until `SetShape` is called.
    void SetMesh(std::shared_ptr<const Platform::Mesh> mesh);
    const Platform::Mesh& Mesh() const;
    /// The same mesh, shared: it never changes once built (a new shape or mesh is a new one),
    /// so drawers may keep what they made of it while they hold it.
    std::shared_ptr<const Platform::Mesh> SharedMesh() const;

    /// Bounds of the mesh in the node's own space.
    Platform::Bounds LocalBounds() const { return Mesh().LocalBounds(); }
    /// World-space box around the mesh as the node is placed now (centre and size).
    Platform::Bounds Bounds() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_materials", &Renderer::_materials);
        f.Add("_mesh", &Renderer::_mesh);
    }

protected:
    Renderer() = default;
    void OnDestroy() override;

private:
    void MakeOwnMaterials();

    MaterialSlots _materials;
    MeshShape _mesh;
    mutable std::shared_ptr<const Platform::Mesh> _builtMesh;
};

}  // namespace Platform

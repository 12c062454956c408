/*
 * Keeps vertex buffers for meshes, shared between meshes of equal content. For looks up a mesh's
 * hash by its address, uploads the content if no buffer has that hash, and stamps the buffer with
 * the current frame; NextFrame frees buffers left unstamped too long. Uploading unrolls the
 * indexed triangles into separate corners of nine floats: position, mesh normal and face normal.
 */
#include "platform/render_gl/detail/gpu_meshes.hpp"

#include <cstring>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/render/mesh.hpp"
#include "platform/render_gl/detail/gl.hpp"

namespace Platform {
namespace {

// Takes eight bytes at a time and the rest singly: 20 bytes are two words and four bytes.
// Multiplying carries changes only towards higher bits, so the shift folds them back down.
std::uint64_t HashBytes(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied because the data need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

std::uint64_t HashMesh(const Mesh& mesh) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The counts go in first, so the same bytes split differently, say two positions and one
    // normal against one and two, hash differently.
    std::size_t counts[3] = {mesh.positions.size(), mesh.normals.size(), mesh.indices.size()};
    hash = HashBytes(hash, counts, sizeof counts);
    hash = HashBytes(hash, mesh.positions.data(), mesh.positions.size() * sizeof(glm::vec3));
    hash = HashBytes(hash, mesh.normals.data(), mesh.normals.size() * sizeof(glm::vec3));
    return HashBytes(hash, mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
}

}  // namespace

GpuMeshes::~GpuMeshes() {
    for (auto& [hash, mesh] : _meshes)
        Release(mesh);
}

// Adds to what the vector already holds, so several meshes can share one buffer. A null model
// leaves the mesh where it is, and a trailing incomplete triangle is dropped: 8 indices give 6
// corners.
void GpuMeshes::AppendVertices(const Mesh& mesh, const glm::mat4* model, std::vector<float>& vertices) {
    // Every corner of every triangle gets its own vertex, carrying the triangle's normal beside
    // the mesh's: surfaces lit per face light each face once, in the vertex code.
    std::size_t corners = mesh.indices.size() / 3 * 3;
    vertices.reserve(vertices.size() + corners * kFloatsPerVertex);
    // The inverse transpose keeps normals square to their surface under uneven scale: scaling x by
    // 2 turns (1, 1, 0) into (0.5, 1, 0) before normalising.
    glm::mat3 normalMatrix = model ? glm::transpose(glm::inverse(glm::mat3(*model))) : glm::mat3(1.0f);
    // A mirroring placement turns the faces inside out: their corners are swapped back.
    bool mirrored = model && glm::determinant(glm::mat3(*model)) < 0.0f;
    auto position = [&](std::uint32_t index) {
        // An index past the end falls back to the origin instead of reading outside the array.
        glm::vec3 p = index < mesh.positions.size() ? mesh.positions[index] : glm::vec3(0.0f);
        return model ? glm::vec3(*model * glm::vec4(p, 1.0f)) : p;
    };
    auto normal = [&](std::uint32_t index) {
        glm::vec3 n = index < mesh.normals.size() ? mesh.normals[index] : glm::vec3(0, 1, 0);
        if (!model) return n;
        n = normalMatrix * n;
        float length = glm::length(n);
        return length > 0.0f ? n / length : glm::vec3(0, 1, 0);
    };
    for (std::size_t corner = 0; corner < corners; corner += 3) {
        std::uint32_t at[3] = {mesh.indices[corner], mesh.indices[corner + 1], mesh.indices[corner + 2]};
        // Swapped before the positions are read, so the face normal below follows the corrected
        // order.
        if (mirrored) std::swap(at[1], at[2]);
        glm::vec3 p[3] = {position(at[0]), position(at[1]), position(at[2])};
        // Counter-clockwise corners give the outward normal: (0, 0, 0), (1, 0, 0), (0, 1, 0) yield
        // (0, 0, 1). A triangle without area has length 0 and gets the up vector instead of a
        // division by zero.
        glm::vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
        float length = glm::length(face);
        face = length > 0.0f ? face / length : glm::vec3(0, 1, 0);
        for (int k = 0; k < 3; ++k) {
            glm::vec3 n = normal(at[k]);
            vertices.insert(vertices.end(), {p[k].x, p[k].y, p[k].z, n.x, n.y, n.z, face.x, face.y, face.z});
        }
    }
}

GpuMesh GpuMeshes::Upload(const Mesh& mesh) {
    std::vector<float> vertices;
    AppendVertices(mesh, nullptr, vertices);
    return Upload(vertices);
}

GpuMesh GpuMeshes::Upload(const std::vector<float>& vertices) {
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // Records the bound buffer in the vertex array, so drawing later needs only the array
        // bound. The three attributes start at floats 0, 3 and 6.
        glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(attribute * 3 * sizeof(float)));
    }
    glBindVertexArray(0);
    gpu.count = static_cast<int>(vertices.size() / kFloatsPerVertex);
    return gpu;
}

void GpuMeshes::Release(GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteVertexArrays(1, &mesh.vao);
    // Cleared handles make a second release harmless, since GL ignores deleting name 0.
    mesh = {};
}

// The mesh must not be null. Its hash is taken once per object, so its data has to stay unchanged
// afterwards.
const GpuMesh& GpuMeshes::For(const std::shared_ptr<const Mesh>& mesh) {
    Known& known = _known[mesh.get()];
    // A new mesh may reuse the address of a freed one; comparing the owners catches that. A fresh
    // entry counts as expired and is hashed here as well.
    if (known.mesh.expired() || known.mesh.lock() != mesh) {
        known.mesh = mesh;
        known.hash = HashMesh(*mesh);
    }
    auto found = _meshes.find(known.hash);
    if (found == _meshes.end()) found = _meshes.emplace(known.hash, Upload(*mesh)).first;
    found->second.lastFrame = _frame;
    return found->second;
}

void GpuMeshes::NextFrame() {
    ++_frame;
    // Forgets only the address and hash of dead meshes; their buffers stay until they age out
    // below, ready for an equal mesh.
    for (auto it = _known.begin(); it != _known.end();)
        it = it->second.mesh.expired() ? _known.erase(it) : std::next(it);
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        // A buffer last used in frame 100 goes once the frame exceeds 100 plus the limit, which
        // ends any reference For gave to it.
        if (_frame - it->second.lastFrame > kEvictAfterFrames) {
            Release(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform

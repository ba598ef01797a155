/*
 * Keeps one map entry per mesh key, with a vertex array and buffers for vertices, indices and
 * instances, the last refilled at each draw. Shapes made in code are uploaded by Get on their
 * first draw, whereas custom geometry must go through Prepare beforehand. An entry holds only a
 * weak pointer to its geometry, which lets DropGone see when the last owner has let go. Uploading,
 * drawing and freeing, the destructor included, need the GL context to be current.
 */
#include "runtime/gl/gpu_meshes.h"

#include <cstddef>

#include "runtime/geometry/mesh_data.h"

namespace Engine::Runtime {
namespace {

MeshData Build(const MeshKey& key) {
    switch (key.shape) {
        case MeshShape::Box:
            return MakeBox();
        case MeshShape::Plane:
            return MakePlane();
        case MeshShape::Cylinder:
            return MakeCylinder(key.segments);
        case MeshShape::Sphere:
            return MakeSphere(key.segments);
        case MeshShape::Custom:
            break;
    }
    return MakeBox();
}

}  // namespace

InstanceData MakeInstance(const DrawItem& item) {
    // Zeroed first, so the params that are not set below reach the shader as 0.
    InstanceData d{};
    for (int i = 0; i < 16; ++i)
        d.model[i] = item.model.m[static_cast<size_t>(i)];
    d.color[0] = item.color.r;
    d.color[1] = item.color.g;
    d.color[2] = item.color.b;
    d.color[3] = item.color.a;
    d.params[0] = item.emission;
    return d;
}

GpuMeshes::~GpuMeshes() {
    for (auto& [key, e] : entries_)
        Delete(e);
}

// Frees the GL objects but leaves the map node; Prepare and DropGone erase it afterwards, since
// erasing alone would leak the objects.
void GpuMeshes::Delete(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    GLuint buffers[] = {e.vertices, e.indices, e.instances};
    glDeleteBuffers(3, buffers);
    e = {};
}

GpuMeshes::Entry& GpuMeshes::Get(const MeshKey& key) {
    // Box and plane have no facets: one entry serves every segment count.
    MeshKey normalised = key;
    if (key.shape == MeshShape::Box || key.shape == MeshShape::Plane)
        normalised.segments = 0;
    auto found = entries_.find(normalised);
    if (found != entries_.end())
        return found->second;
    const MeshData mesh = Build(normalised);
    return Upload(normalised, mesh.positions, mesh.normals, nullptr, mesh.indices);
}

void GpuMeshes::Prepare(const std::shared_ptr<const MeshGeometry>& geometry) {
    const MeshKey key{MeshShape::Custom, 0, geometry.get()};
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        // The key holds a bare address, which a new geometry can reuse once the old one is freed.
        // In that case lock() gives null, the comparison fails and the stale entry is replaced.
        if (found->second.geometry.lock() == geometry)
            return;
        Delete(found->second);
        entries_.erase(found);
    }
    Upload(key, geometry->positions, geometry->normals, &geometry->colors, geometry->indices)
        .geometry = geometry;
}

void GpuMeshes::DropGone() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.shape == MeshShape::Custom && it->second.geometry.expired()) {
            Delete(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

GpuMeshes::Entry& GpuMeshes::Upload(const MeshKey& key, const std::vector<Vec3>& positions,
                                    const std::vector<Vec3>& normals,
                                    const std::vector<Color>* colors,
                                    const std::vector<uint32_t>& indices) {
    // Three floats of position, three of normal and four of colour make a stride of 40 bytes, with
    // the normal at byte 12 and the colour at byte 24.
    constexpr GLsizei kFloats = 10;
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * kFloats);
    for (size_t v = 0; v < positions.size(); ++v) {
        const Vec3 p = positions[v], n = normals[v];
        // White leaves the instance's colour as it is when the two are multiplied. Only colours
        // may be short or absent: normals must be at least as many as positions.
        const Color c = colors && v < colors->size() ? (*colors)[v] : Color::White();
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    ++uploads_;
    // A std::map does not move its entries when others come or go, so the reference returned holds
    // until this entry is erased.
    Entry& e = entries_[key];
    e.indexCount = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &e.vao);
    glBindVertexArray(e.vao);
    glGenBuffers(1, &e.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    const GLsizei vertexStride = kFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vertexStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vertexStride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, vertexStride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glGenBuffers(1, &e.indices);
    // The vertex array records this binding, so it must be bound at this point; Draw then gets the
    // indices by binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &e.instances);
    // Each attribute pointer captures the array buffer bound when it is set, so those from here on
    // read the instance buffer, although it has no storage until Draw fills it.
    glBindBuffer(GL_ARRAY_BUFFER, e.instances);
    const GLsizei stride = sizeof(InstanceData);
    // The matrix travels as four vectors at locations 2 to 5, 16 bytes apart: column 2 is location
    // 4 at byte 32. A divisor of 1 advances them once per instance instead of once per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(column * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(InstanceData, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(InstanceData, params)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
    return e;
}

void GpuMeshes::Draw(const MeshKey& mesh, const std::vector<InstanceData>& instances) {
    if (instances.empty())
        return;
    // Without this check Get would build a box and store it under the custom key.
    if (mesh.shape == MeshShape::Custom && !entries_.count(mesh))
        return;
    Entry& e = Get(mesh);
    glBindVertexArray(e.vao);
    // The array buffer binding is not part of the vertex array, so the upload below needs it set
    // explicitly.
    glBindBuffer(GL_ARRAY_BUFFER, e.instances);
    // Orphan the old storage so the driver need not wait for the previous draw.
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
}

void GpuMeshes::Draw(const MeshKey& mesh, const InstanceData& instance) {
    Draw(mesh, std::vector<InstanceData>{instance});
}

}  // namespace Engine::Runtime

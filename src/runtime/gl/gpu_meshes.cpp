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
    }
    return MakeBox();
}

}  // namespace

InstanceData MakeInstance(const DrawItem& item) {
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
    for (auto& [key, e] : entries_) {
        glDeleteVertexArrays(1, &e.vao);
        GLuint buffers[] = {e.vertices, e.indices, e.instances};
        glDeleteBuffers(3, buffers);
    }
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
    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * 6);
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
        const Vec3 p = mesh.positions[v], n = mesh.normals[v];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    Entry& e = entries_[normalised];
    e.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glGenVertexArrays(1, &e.vao);
    glBindVertexArray(e.vao);
    glGenBuffers(1, &e.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &e.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &e.instances);
    glBindBuffer(GL_ARRAY_BUFFER, e.instances);
    const GLsizei stride = sizeof(InstanceData);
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
    Entry& e = Get(mesh);
    glBindVertexArray(e.vao);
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

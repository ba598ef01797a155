// The code-made meshes on the GPU, one vertex array per shape and facet count, made on first use
// and drawn instanced: every instance brings its model matrix, colour and emission.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <vector>

#include "runtime/render/frame_scene.h"

namespace Engine::Runtime {

// One instance as the vertex shader reads it (attributes 2..7).
struct InstanceData {
    float model[16];
    float color[4];
    float params[4];  // emission, unused, unused, unused
};

class GpuMeshes {
  public:
    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    void Draw(const MeshKey& mesh, const std::vector<InstanceData>& instances);
    void Draw(const MeshKey& mesh, const InstanceData& instance);

  private:
    struct Entry {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
    };
    Entry& Get(const MeshKey& mesh);
    std::map<MeshKey, Entry> entries_;
};

InstanceData MakeInstance(const DrawItem& item);

}  // namespace Engine::Runtime

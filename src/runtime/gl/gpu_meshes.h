// The code-made meshes on the GPU, one vertex array per shape and facet count, made on first use
// and drawn instanced: every instance brings its model matrix, colour and emission. A custom
// mesh gets a vertex array of its own while its geometry lives; every vertex carries a colour
// (white on the shapes made here) that multiplies the instance's.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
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

    // Uploads a custom mesh's geometry before its first draw, and again if another geometry took
    // the place of one that is gone.
    void Prepare(const std::shared_ptr<const MeshGeometry>& geometry);
    // Frees the custom meshes whose geometry nobody holds any more (a scene unloaded).
    void DropGone();
    void Draw(const MeshKey& mesh, const std::vector<InstanceData>& instances);
    void Draw(const MeshKey& mesh, const InstanceData& instance);
    // Meshes sent to the GPU since the start: a frame that sends any pays for it.
    int Uploads() const { return uploads_; }

  private:
    struct Entry {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        std::weak_ptr<const MeshGeometry> geometry;
    };
    Entry& Get(const MeshKey& mesh);
    Entry& Upload(const MeshKey& key, const std::vector<Vec3>& positions,
                  const std::vector<Vec3>& normals, const std::vector<Color>* colors,
                  const std::vector<uint32_t>& indices);
    static void Delete(Entry& e);
    std::map<MeshKey, Entry> entries_;
    int uploads_ = 0;
};

InstanceData MakeInstance(const DrawItem& item);

}  // namespace Engine::Runtime

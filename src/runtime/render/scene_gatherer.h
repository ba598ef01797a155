// Gathers the world's 3D content into the frame scene: every enabled camera in drawing order,
// every enabled mesh renderer on an active object (posed by its figure's playing clip), and the
// first enabled sun.
#pragma once

#include "runtime/frame_contributor.h"
#include "runtime/render/target_names.h"

namespace Engine::Runtime {

// What a view needs from the window to place itself.
void GatherScene(World& world, PixelSize window, TargetNames& targets, FrameScene& scene);

class SceneGatherer : public FrameContributor {
  public:
    explicit SceneGatherer(TargetNames& targets) : targets_(targets) {}
    void Contribute(FrameContext& context) override;

  private:
    TargetNames& targets_;
};

}  // namespace Engine::Runtime

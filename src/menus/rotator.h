// Spins its object about its own local axes: dir weights the axes, speed is degrees per second
// per unit of dir, on game time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace Zelqor::Menus {

class Rotator : public Engine::ComponentOf<Rotator> {
  public:
    // The object that turns: its own, taken on the first frame.
    Engine::Ref<Engine::SceneObject> target;
    Engine::Vec3 dir{};
    float speed = 100;

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace Zelqor::Menus

// Keeps detail that the lowest picture quality does without switched off while the player's
// quality is below the level it needs, and on again as soon as it is not: the window frames and
// sills of the town's façades, the seats seen through a bus's glass.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace Zelqor::Scenes {

class ShownFromQuality : public Engine::ComponentOf<ShownFromQuality, Engine::Behaviour> {
  public:
    Engine::Ref<Engine::SceneObject> detail;
    // The lowest quality level the detail is shown at.
    int lowestLevel = 1;

    void OnFrame() override;
};

}  // namespace Zelqor::Scenes

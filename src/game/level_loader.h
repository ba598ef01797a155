// Level-specific scenery: one object per level number, of which only the current level's is
// shown. The current level is the plain stored "TruckLevelID"; a number beyond the list shows
// the last object.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Engine {
class SceneObject;
}

namespace Zelqor::Game {

class LevelLoader : public Engine::ComponentOf<LevelLoader, Engine::Behaviour> {
  public:
    // Set in the scene: the scenery of each level, by level index.
    std::vector<Engine::Ref<Engine::SceneObject>> Levels;

    void OnFirstFrame() override;
};

}  // namespace Zelqor::Game

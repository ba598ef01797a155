#include "game/level_loader.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace Zelqor::Game {

void LevelLoader::OnFirstFrame() {
    for (auto& scenery : Levels) {
        if (scenery)
            scenery->SetActive(false);
    }
    if (Levels.empty())
        return;
    // Older stored data may name a level this scene no longer has.
    const int last = static_cast<int>(Levels.size()) - 1;
    const int index = std::clamp(Engine::Prefs::GetInt("TruckLevelID", 0), 0, last);
    if (Levels[index])
        Levels[index]->SetActive(true);
}

}  // namespace Zelqor::Game

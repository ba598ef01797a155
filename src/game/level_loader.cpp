#include "game/level_loader.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "save/stored_choice.h"

namespace Zelqor::Game {

void LevelLoader::OnFirstFrame() {
    for (auto& scenery : Levels) {
        if (scenery)
            scenery->SetActive(false);
    }
    if (Levels.empty())
        return;
    // Older stored data may name a level this scene no longer has.
    const int index =
        Zelqor::Save::IndexInList(Engine::PlainKeys::kLegacyLevel.Get(), Levels.size());
    if (Levels[index])
        Levels[index]->SetActive(true);
}

}  // namespace Zelqor::Game

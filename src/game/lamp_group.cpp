/*
 * Switches a group's lamps between two shared materials, skipping missing lamps and those already
 * right.
 */
#include "game/lamp_group.h"

namespace Zelqor::Game {

void LampGroup::Switch(bool lit) {
    lit_ = lit;
    const auto& wanted = lit ? on : off;
    for (const auto& lamp : lamps) {
        if (lamp && lamp->SharedMaterialHandle() != wanted)
            lamp->SetSharedMaterial(wanted);
    }
}

}  // namespace Zelqor::Game

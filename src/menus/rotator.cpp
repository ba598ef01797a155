/*
 * Turns the target by a step scaled with the frame's game time, so the speed does not depend on
 * the frame rate.
 */
#include "menus/rotator.h"

#include "platform/core/time.h"
#include "platform/core/world.h"

namespace Zelqor::Menus {

void Rotator::OnFirstFrame() {
    target = &Object();
}

void Rotator::OnFrame() {
    if (target)
        target->transform.Rotate(dir * speed * Time().deltaTime);
}

}  // namespace Zelqor::Menus

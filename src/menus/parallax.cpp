/*
 * Recomputes the texture offset from total game time every frame instead of adding up steps, so
 * uneven frame lengths cause no drift.
 */
#include "menus/parallax.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

namespace Zelqor::Menus {

void Parallax::OnFrame() {
    // With the defaults, game time 3 gives 0 + 3 * 0.5 = 1.5 texture widths.
    offset = {start + Time().time * speed, 0};
    Engine::UI::Image* image = Object().GetComponent<Engine::UI::Image>();
    if (image && image->material)
        image->material->mainTextureOffset = offset;
}

}  // namespace Zelqor::Menus

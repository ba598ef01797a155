// The demo town's small parts: R puts the bus back at its start, the minimap camera follows the
// player's vehicle (M shows and hides its panel), and the HUD shows the speed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Engine::Runtime {

class DemoReturn : public ComponentOf<DemoReturn, Behaviour> {
  public:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    Vec3 startPosition_;
    Quat startRotation_;
};

class DemoMinimap : public ComponentOf<DemoMinimap, Behaviour> {
  public:
    // The HUD panel showing the map.
    Ref<SceneObject> panel;

    void OnLateFrame() override;
};

class DemoHud : public ComponentOf<DemoHud, Behaviour> {
  public:
    Ref<UI::Text> speedText;
    Ref<UI::Image> speedGauge;

    void OnFrame() override;
};

}  // namespace Engine::Runtime

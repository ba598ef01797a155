// The demo town's moving parts: a bus that drives with a simple bicycle model (no physics), a
// chase camera with a cockpit and a top view, a minimap camera and the HUD readouts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "runtime/input/drive_controls.h"

namespace Engine::Runtime {

class DemoBus : public ComponentOf<DemoBus, Behaviour> {
  public:
    // What the driver asks this frame (the runtime sets it before the frame).
    DriveCommand command;
    // Metres a second; negative in reverse.
    float speed = 0;
    Vec3 startPosition;
    float startHeading = 0;

    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    float heading_ = 0;
};

enum class DemoView { Chase, Cockpit, Top };

class DemoCamera : public ComponentOf<DemoCamera, Behaviour> {
  public:
    Ref<DemoBus> target;
    DemoView view = DemoView::Chase;

    void OnLateFrame() override;

  private:
    bool placed_ = false;
};

class DemoMinimap : public ComponentOf<DemoMinimap, Behaviour> {
  public:
    Ref<SceneObject> target;
    // The HUD panel showing the map; M shows and hides it.
    Ref<SceneObject> panel;

    void OnLateFrame() override;
};

class DemoHud : public ComponentOf<DemoHud, Behaviour> {
  public:
    Ref<DemoBus> bus;
    Ref<UI::Text> speedText;
    Ref<UI::Image> speedGauge;

    void OnFrame() override;
};

}  // namespace Engine::Runtime

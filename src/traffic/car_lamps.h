// What a car and a traffic light show: the lamps that go on and off as the traffic runs. Each
// holds the objects it switches; the scene builds them under the car or the light's head.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "traffic/signal_plan.h"
#include "traffic/street_map.h"

namespace Zelqor::Traffic {

class CarLamps : public Engine::ComponentOf<CarLamps> {
  public:
    Engine::Ref<Engine::SceneObject> brakeLights;
    Engine::Ref<Engine::SceneObject> leftIndicators;
    Engine::Ref<Engine::SceneObject> rightIndicators;

    // Indicators blink at 1.5 Hz; hazard lights are both sides at once.
    void Show(bool braking, TurnSide indicator, bool hazard, float time);
};

// One light's head facing the lanes of one approach: the lit red, amber and green lamps.
class SignalHead : public Engine::ComponentOf<SignalHead> {
  public:
    int lane = 0;
    Engine::Ref<Engine::SceneObject> red;
    Engine::Ref<Engine::SceneObject> amber;
    Engine::Ref<Engine::SceneObject> green;

    // None: all three dark.
    void Show(std::optional<Signal> signal);
};

}  // namespace Zelqor::Traffic

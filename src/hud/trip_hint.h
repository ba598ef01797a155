// In the endless trips, between two trips, says what to do: drive to a stop with a sign to take
// a trip. Up while the game is in the infinite mode and waiting for a trip (Starting) and no
// panel covers the drive; down otherwise.
//
// Set in the scene: panel.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Engine {
class SceneObject;
}

namespace Zelqor::Hud {

class TripHint : public Engine::ComponentOf<TripHint, Engine::Behaviour> {
  public:
    static constexpr const char* kText = "Drive to a stop with a sign to take a trip";

    Engine::Ref<Engine::SceneObject> panel;

    void OnFrame() override;
};

}  // namespace Zelqor::Hud

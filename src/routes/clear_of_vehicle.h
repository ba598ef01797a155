// A marker that steps aside for the player's vehicle: its meshes (its own and its children's)
// are not drawn while the vehicle's body reaches within `margin` metres of it seen from above,
// so that a beam or a sign standing in a bay never shows through or over the bus parked in it.
// It leaves the marker's objects switched on and off as the game sets them.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Engine {
class MeshRenderer;
}

namespace Zelqor::Routes {

class ClearOfVehicle : public Engine::ComponentOf<ClearOfVehicle, Engine::Behaviour> {
  public:
    float margin = 2.0f;

    void OnLateFrame() override;

  private:
    bool hidden_ = false;
};

}  // namespace Zelqor::Routes

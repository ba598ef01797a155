// The scene's owner of the map cameras: switches exactly one of them on, for scene controls that
// choose which map the player sees.
//
// A scene singleton: a newer controller destroys the older one's whole object on creation and
// takes over Instance(); a controller clears Instance() on destruction only while it is the
// registered one.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Engine {
class Camera;
}

namespace Zelqor::Map {

class MinimapController : public Engine::ComponentOf<MinimapController, Engine::Behaviour> {
  public:
    // --- Set in the scene -----------------------------------------------------------------
    std::vector<Engine::Ref<Engine::Camera>> minimapCameras;

    static MinimapController* Instance() { return instance_; }

    // The camera at selectedIndex in the list, and its object, are switched on and every other
    // one off; an index outside the list switches them all off.
    void EnableMinimapCamera(int selectedIndex);

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    static MinimapController* instance_;
};

}  // namespace Zelqor::Map

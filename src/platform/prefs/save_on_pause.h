// Commits the preference store whenever the app goes to the background, in every scene: a phone
// may end a paused app without another word, and a scene without a game controller would
// otherwise never save on pause. (On quitting, the application makes the last save itself.)
#pragma once

#include "platform/core/component.h"

namespace Engine {

class World;

class SaveOnPause : public ComponentOf<SaveOnPause, Behaviour> {
  public:
    // Adds one, on an object that outlives scene loads, unless the world has one already.
    static void Install(World& world);

    void OnApplicationPause(bool paused) override;
};

}  // namespace Engine

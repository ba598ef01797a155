// The passengers of a stop walking to and from the player's bus while the stop's countdown holds
// it, without touching the countdown:
//   boarding  (a start stop) one after the other they walk from their places to the bus's front
//             door and step in, the last one in before the countdown ends;
//   arrival   (an end stop) one after the other they step out of the bus's exit door and walk
//             along the pavement to the stop's places.
// Walking plays the figures' "walk" clip; at their places they play again the clip the stop gave
// them. A countdown that ends or is cancelled, or the stop switched off, puts every figure back
// in its place with its clip.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"
#include "routes/bus_stop.h"

namespace Zelqor::Routes {

class PassengerWalk : public Engine::ComponentOf<PassengerWalk, Engine::Behaviour> {
  public:
    Engine::Ref<BusStop> stop;
    // Metres a second at the least; faster when the countdown leaves less time.
    float walkSpeed = 1.4f;
    // Seconds between one passenger setting off and the next.
    float stagger = 0.45f;
    // Everyone is through the door this long before the countdown ends.
    float spareSeconds = 0.5f;

    // Walking or gone through the door now.
    bool Moving() const { return run_.moving; }

    void OnFrame() override;

  protected:
    void OnDisabled() override;

  private:
    struct Figure {
        Engine::Ref<Engine::SceneObject> object;
        Engine::Vec3 home;
        Engine::Quat homeRotation;
        std::string clip;
    };
    struct Running {
        std::vector<Figure> figures;
        bool moving = false;
        float started = 0;
        float length = 0;
        Engine::Vec3 door, kerb;
    };

    bool FindFigures();
    bool FindDoor();
    void SetOff();
    void Walk(float elapsed);
    // Where figure i of n is on its way at share t (0..1) of its walk.
    Engine::Vec3 Along(const Figure& figure, float t) const;
    void PlaceAt(Figure& figure, Engine::Vec3 position, Engine::Vec3 heading);
    void PutBack();

    Engine::NotCloned<Running> run_;
};

}  // namespace Zelqor::Routes

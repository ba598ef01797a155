// The gesture recognizer's side of the world, one per world: the raw touches it reads, the pan
// recognizers that are switched on, and the global gesture event.
//
// Raw touches come in as presses, moves and releases in screen pixels with y pointing up (the
// windowed runtime converts its device's coordinates; tests call these directly). The mouse is
// one more touch, held while its button is. Each press makes a new touch with a serial number of
// its own, so that an id the device reuses is never mistaken for the finger before.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/gestures/gesture_event.h"

namespace Engine::Gestures {

struct Touch {
    int id = 0;
    uint64_t serial = 0;
    Vec2 startPosition;
    Vec2 position;
};

class GestureInput : public Module {
  public:
    // The world's gesture input, made on first use.
    static GestureInput& Of(World& world);

    // A press of a touch id that is already down first lifts the old touch where it was.
    void Press(int id, Vec2 position);
    // Moves and releases of an id that is not down are ignored (a mouse moving with no button).
    void Move(int id, Vec2 position);
    void Release(int id, Vec2 position);

    const std::vector<Touch>& Down() const { return down_; }
    const Touch* FindDown(uint64_t serial) const;
    // A touch lifted lately, at the place it was lifted; only the last few are remembered.
    const Touch* FindLifted(uint64_t serial) const;
    // The serial the next press gets: touches with smaller serials were pressed before now.
    uint64_t NextSerial() const { return nextSerial_; }

    // Raised for every gesture event of every pan recognizer, after the recognizer's own event.
    Event<const GestureEvent&> globalGesture;

  private:
    friend class PanGestureRecognizer;
    friend class GestureRecognizer;
    static constexpr size_t kRememberLifted = 32;

    std::vector<Touch> down_;
    std::deque<Touch> lifted_;
    uint64_t nextSerial_ = 1;
    // Switched-on pan recognizers in the order they came on; the main component drives them.
    std::vector<Ref<PanGestureRecognizer>> recognizers_;
};

}  // namespace Engine::Gestures

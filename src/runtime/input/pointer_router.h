// The mouse and the fingers, in window pixels (y down), handed to the UI layer's event system as
// pointers (the top-most graphic under each one gets its events) and to the gesture recognizer
// as touches. The mouse is pointer 0; each finger gets the smallest free number from 1 while it
// is down.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace Engine::Runtime {

class PointerRouter {
  public:
    explicit PointerRouter(World& world) : world_(world) {}

    // Window height in pixels, to turn y over.
    void SetWindowHeight(float height) { height_ = height; }

    void MouseMove(Vec2 window);
    void MouseButton(bool down, Vec2 window);
    void MouseLeft();
    void FingerDown(int64_t finger, Vec2 window);
    void FingerMove(int64_t finger, Vec2 window);
    void FingerUp(int64_t finger, Vec2 window);

    // Runs when a press and release click an interactable button (the runtime's click sound).
    std::function<void()> onButtonClicked;

    // Whether a finger has touched the screen since start (the touch controls show then).
    bool TouchSeen() const { return touchSeen_; }
    int FingersDown() const { return static_cast<int>(fingers_.size()); }

  private:
    Vec2 Screen(Vec2 window) const { return {window.x, height_ - window.y}; }
    void Press(int pointerId, Vec2 screen);
    void Release(int pointerId, Vec2 screen);

    World& world_;
    float height_ = 720;
    bool mouseDown_ = false;
    bool touchSeen_ = false;
    std::map<int64_t, int> fingers_;
};

}  // namespace Engine::Runtime

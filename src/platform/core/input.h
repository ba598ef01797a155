// Keyboard state for gameplay code: held keys and keys pressed in this frame. The windowed
// runtime fills it from the device; tests press keys directly.
#pragma once

#include <array>
#include <cstddef>

namespace Engine {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Comma,
    Period,
    Count
};

// A shake of the player's gamepad that the game asks for: strength 0..1 for some seconds.
struct RumbleRequest {
    float strength = 0;
    float seconds = 0;
};

class Input {
  public:
    // Held now.
    bool GetKey(Key key) const { return held_[Index(key)]; }
    // Went down during this frame.
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }

    void SetKey(Key key, bool held) {
        size_t i = Index(key);
        if (held && !held_[i])
            down_[i] = true;
        if (!held && held_[i])
            up_[i] = true;
        held_[i] = held;
    }
    // A press and release within one frame, as a tap on a key.
    void Tap(Key key) {
        SetKey(key, true);
        SetKey(key, false);
    }
    // Called by the engine after every frame.
    void EndFrame() {
        down_.fill(false);
        up_.fill(false);
    }

    // Asks for a rumble; of the requests made before the runtime takes them, the strongest
    // wins (the longer of two equal ones). Where no gamepad is, nothing happens.
    void RequestRumble(float strength, float seconds) {
        if (strength > rumble_.strength ||
            (strength == rumble_.strength && seconds > rumble_.seconds))
            rumble_ = {strength, seconds};
    }
    RumbleRequest TakeRumble() {
        const RumbleRequest taken = rumble_;
        rumble_ = {};
        return taken;
    }

  private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static constexpr size_t kCount = static_cast<size_t>(Key::Count);
    std::array<bool, kCount> held_{};
    std::array<bool, kCount> down_{};
    std::array<bool, kCount> up_{};
    RumbleRequest rumble_;
};

}  // namespace Engine

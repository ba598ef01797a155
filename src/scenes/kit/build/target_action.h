// What a control does to a component of the scene: the action holds the component by Ref, so a
// control pressed after the component is gone does nothing.
//
//   Kit::Button(world, panel, "Next", size, anchor, offset, colour,
//               On(garage, [](VehicleSelect& g) { g.NextCar(); }));
#pragma once

#include <functional>

#include "platform/core/ref.h"

namespace Zelqor::Scenes {

// Runs fn on the target while it exists.
template <class T, class Fn>
std::function<void()> On(T& target, Fn fn) {
    return [ref = Engine::Ref<T>(target), fn] {
        if (T* t = ref.Get())
            fn(*t);
    };
}

}  // namespace Zelqor::Scenes

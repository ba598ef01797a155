// What a component builds for itself while it runs (its registrations in the engine, listeners,
// handles, what it is showing), as opposed to the settings a scene gives it. A clone copies a
// component with its copy constructor; a NotCloned member of the copy starts afresh, as T(), so
// that the copy constructor can stay the default one:
//
//   struct Drag {
//       std::vector<Finger> fingers;
//       int64_t lastFrame = -1;
//   };
//   NotCloned<Drag> drag_;        // a copied recognizer is not dragging
//   NotCloned<Event<>> onClick;   // a copied button has no click actions: they name their targets
//
// Put the state in a struct that gives its first values, as Drag does: its members are plain
// values that copy as usual wherever code copies one of them. A NotCloned<T> is itself a T (it
// derives from it), but copying the wrapper copies nothing, so wrap a type directly only when
// it is never copied by value, like an event. It always starts as T(), the original as well as a
// copy, so it takes no initial value of its own.
#pragma once

#include <type_traits>

namespace Engine {

template <class T>
requires std::is_class_v<T>
class NotCloned : public T {
  public:
    NotCloned() = default;
    NotCloned(const NotCloned&) : T() {}
    NotCloned& operator=(const NotCloned&) = delete;
    using T::operator=;
};

}  // namespace Engine

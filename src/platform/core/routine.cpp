/*
 * Gives a coroutine frame one owner: replacing or destroying a Routine frees the frame unless
 * Release took it.
 */
#include "platform/core/routine.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

}  // namespace Engine

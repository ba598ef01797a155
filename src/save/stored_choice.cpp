/*
 * Fits a stored index into the range a list offers.
 */
#include "save/stored_choice.h"

#include <algorithm>

#include "platform/prefs/plain_keys.h"

namespace Zelqor::Save {

int IndexInList(int stored, size_t count) {
    // With 3 entries a stored 7 becomes 2; an empty list gives 0, keeping clamp's bounds in order.
    const int last = std::max(static_cast<int>(count) - 1, 0);
    return std::clamp(stored, 0, last);
}

int ChosenVehicle(size_t count) {
    return IndexInList(Engine::PlainKeys::kChosenVehicle.Get(), count);
}

}  // namespace Zelqor::Save

/*
 * Reads a stored counter, adds one through SaturatingAdd and writes it back.
 */
#include "save/prefs_counter.h"

#include "shared/saturating.h"

namespace Zelqor::Save {

void CountUp(const Engine::PlainKey<int>& counter) {
    counter.Set(SaturatingAdd(counter.Get(), 1));
}

}  // namespace Zelqor::Save

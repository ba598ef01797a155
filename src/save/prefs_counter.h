// The plain progress counters that levels, trips and failures count up (PlainKeys::kTotalPassed,
// kTotalFailed, ...): they stop at the largest int.
#pragma once

#include "platform/prefs/plain_keys.h"

namespace Zelqor::Save {

// Adds one to the plain integer entry (absent reads as the key's absent value).
void CountUp(const Engine::PlainKey<int>& counter);

}  // namespace Zelqor::Save

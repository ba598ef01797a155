// Which end of the bus a trigger marks. Stored as a 32-bit integer.
#pragma once

#include <cstdint>

namespace Zelqor::Routes {

enum class TriggerType : int32_t {
    Front = 0,
    Back = 1,
};

}  // namespace Zelqor::Routes

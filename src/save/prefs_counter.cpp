#include "save/prefs_counter.h"

#include "platform/prefs/prefs.h"
#include "shared/saturating.h"

namespace Zelqor::Save {

void CountUp(std::string_view key) {
    Engine::Prefs::SetInt(key, SaturatingAdd(Engine::Prefs::GetInt(key, 0), 1));
}

}  // namespace Zelqor::Save

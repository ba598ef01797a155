// Bound to the free-refuel and free-repair controls of the driving scene. Neither asks for an
// ad: the fuel-and-repair panel's free refuel and repair are not linked to an ad by any code.
#pragma once

#include "platform/core/component.h"

namespace Zelqor::Ads {

class AdsController : public Engine::ComponentOf<AdsController> {
  public:
    void ShowDamageRewardedAd() {}
    void ShowFuelRewardedAd() {}
};

}  // namespace Zelqor::Ads

// The garage's reward-video panel. GiveCoin pays 200 into the garage coin counter whenever it is
// triggered: nothing here watches an ad (ShowRewardedAd asks for none).
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Zelqor::Ads {

class GarageRewardedManager : public Engine::ComponentOf<GarageRewardedManager> {
  public:
    static constexpr int kRewardCoins = 200;

    Engine::Ref<Engine::SceneObject> videoPanel;

    void openPanel();
    void closePanel();
    void ShowRewardedAd() {}
    void GiveCoin();

  protected:
    void OnFirstFrame() override;
};

}  // namespace Zelqor::Ads

#include "ads/garage_rewarded_manager.h"

#include "ads/t_money.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace Zelqor::Ads {

void GarageRewardedManager::OnFirstFrame() {
    closePanel();
}

void GarageRewardedManager::openPanel() {
    if (Engine::SceneObject* panel = videoPanel.Get())
        panel->SetActive(true);
}

void GarageRewardedManager::closePanel() {
    if (Engine::SceneObject* panel = videoPanel.Get())
        panel->SetActive(false);
}

void GarageRewardedManager::GiveCoin() {
    if (T_Money* counter = GetWorld().FindOfType<T_Money>()) {
        // Adds to the counter's total and stores it under its key; its label is not refreshed.
        counter->ChangeMoney(kRewardCoins);
        // The reward is on the disk before anything else can happen, as a payment is.
        Engine::Prefs::Save();
    } else {
        Engine::Log::Warning("GiveCoin: no garage money counter (T_Money) in the loaded scenes");
    }
    // Closed either way, so that the panel never hangs open.
    closePanel();
}

}  // namespace Zelqor::Ads

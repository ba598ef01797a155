/*
 * Reads the stored total on the first frame; ChangeMoney then updates the total in memory and
 * writes it back to the preferences.
 */
#include "ads/t_money.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "shared/saturating.h"

namespace Zelqor::Ads {

void T_Money::OnFirstFrame() {
    audioSource = Object().GetComponent<Engine::AudioSource>();
    totalMoney = Engine::Prefs::GetInt(totalMoneyKey, 0);
}

void T_Money::SetMoney(int value) {
    ChangeMoney(value);
}

// A negative value lowers the total.
void T_Money::ChangeMoney(int value) {
    totalMoney = SaturatingAdd(totalMoney, value);
    Engine::Prefs::SetInt(totalMoneyKey, totalMoney);
}

void T_Money::PlayAudio(int id) {
    // Without an AudioSource on the object no sound plays.
    if (Engine::AudioSource* source = audioSource.Get())
        source->PlayOneShot(id == 0 ? buyClip : errorClip);
}

void T_Money::OnFrame() {
    Engine::World& world = GetWorld();
    if (!world.App().DevKeys())
        return;
    if (world.Input().GetKeyDown(Engine::Key::H))
        Engine::Prefs::DeleteAll();
    if (world.Input().GetKeyDown(Engine::Key::E)) {
        // Starts from the stored value: with 500 in both places, E stores 1000500 while GetMoney
        // still answers 500.
        Engine::Prefs::SetInt(totalMoneyKey,
                              SaturatingAdd(Engine::Prefs::GetInt(totalMoneyKey, 0), kDevKeyCoins));
    }
}

}  // namespace Zelqor::Ads

// The garage's coin counter: a plain integer preference under totalMoneyKey, kept in memory as
// totalMoney, with the purchase and refusal sounds of the garage shop. Every frame it watches two
// developer keys of a hardware keyboard, which work only while the developer keys are switched
// on (App().DevKeys(), --dev-keys): H deletes every stored preference, E adds 1000000 to the
// stored total (not to the one in memory).
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace Zelqor::Ads {

class T_Money : public Engine::ComponentOf<T_Money> {
  public:
    static constexpr int kDevKeyCoins = 1000000;

    int totalMoney = 0;
    std::string totalMoneyKey;
    Engine::Ref<Engine::UI::Text> totalMoneyText;
    Engine::Ref<Engine::SceneObject> showOfferWindow;
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<const Engine::AudioClip> buyClip;
    std::shared_ptr<const Engine::AudioClip> errorClip;

    int GetMoney() const { return totalMoney; }
    // Both add value to the total and store it; SetMoney does not replace the total.
    void SetMoney(int value);
    void ChangeMoney(int value);
    // 0 plays the purchase sound, any other id the refusal sound.
    void PlayAudio(int id);

    void OnFrame() override;

  protected:
    void OnFirstFrame() override;
};

}  // namespace Zelqor::Ads

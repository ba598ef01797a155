// Puts what the local ad network has on screen into the interface, over everything else: a
// full-screen test ad with a close control and, for rewarded formats, the countdown to the
// reward; the consent form with its two answers; and the visible banners as strips at their
// places. The controls drive the network as a player would. The full-screen panels also catch
// every pointer, so the game underneath cannot be touched while an ad is up.
//
// The application creates it once, next to installing the network; it survives scene loads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/ads_sdk/local/local_ad_network.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Engine {
class SceneObject;
class World;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Engine::Ads {

class LocalAdOverlay : public ComponentOf<LocalAdOverlay, Behaviour> {
  public:
    static constexpr int kSortingOrder = 30000;

    static LocalAdOverlay& Create(World& world, std::shared_ptr<LocalAdNetwork> network);

    std::shared_ptr<LocalAdNetwork> network;

    // The parts on screen, for tests and the runtime.
    SceneObject* AdPanel() const { return adPanel_.Get(); }
    SceneObject* ConsentPanel() const { return consentPanel_.Get(); }
    UI::Button* CloseButton() const { return closeButton_.Get(); }
    // The consent form's two answers: consent to ads chosen for the player, or not.
    UI::Button* AnswerButton() const { return answerButton_.Get(); }
    UI::Button* RefuseButton() const { return refuseButton_.Get(); }
    UI::Text* AdTitle() const { return adTitle_.Get(); }
    UI::Text* RewardText() const { return rewardText_.Get(); }
    // The strips of the visible banners, by banner id.
    const std::map<uint64_t, Ref<SceneObject>>& BannerStrips() const { return bannerStrips_; }

    // The network's state changes in the frame loop's after-routines stage: read it after.
    void OnLateFrame() override;

  private:
    void Build(World& world);
    void RefreshAd();
    void RefreshBanners();

    Ref<SceneObject> bannerRoot_;
    Ref<SceneObject> adPanel_;
    Ref<SceneObject> consentPanel_;
    Ref<UI::Button> closeButton_;
    Ref<UI::Button> answerButton_;
    Ref<UI::Button> refuseButton_;
    Ref<UI::Text> adTitle_;
    Ref<UI::Text> rewardText_;
    std::map<uint64_t, Ref<SceneObject>> bannerStrips_;
};

}  // namespace Engine::Ads

// The menu scenes' utility: sets the screen up, seeds the plain preferences on the first run,
// and offers the scene actions that buttons are bound to.
//
// Every frame the back button (Escape) shows or hides the quit panel. The developer keys H
// (delete every preference) and E (add 14000 plain "Coins") work only while the application's
// developer setting is on: on a desktop a player's keyboard would reach them, and one press of
// H would lose all progress.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menus/menu_ad_actions.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace Zelqor::Menus {

class MainUtility : public Engine::ComponentOf<MainUtility> {
  public:
    Engine::Ref<Engine::SceneObject> Loading;
    Engine::Ref<Engine::SceneObject> exitMenu;
    int startingScore = 1400;
    int xx = 1280;
    int yy = 720;
    // Supplied by the ads side; see menu_ad_actions.h.
    MenuAdActions ads;

    // The plain integer entries of the first run, in the order they are written.
    static std::vector<std::pair<std::string, int>> FirstRunDefaults(int startingScore);

    // Shows Loading, then loads the named scene asynchronously; returns at once.
    void LoadLevel(std::string_view name);
    void Exit();
    void SetTrue(Engine::SceneObject* target);
    void SetFalse(Engine::SceneObject* target);
    void ToggleObject(Engine::SceneObject* target);
    void OpenURL(std::string_view val);

    // The ad controls, forwarded to ads: the interstitial, and the rewarded video that pays 200
    // coins through giveReward once it has been watched.
    void ShowInterstitial();
    void ShowRewardedVideo();
    void giveReward(const Engine::Ads::Reward& odul);

    void OnFrame() override;

  protected:
    void OnCreated() override;
};

}  // namespace Zelqor::Menus

#include "menus/main_utility.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"

namespace Zelqor::Menus {

namespace {

constexpr int kDevCoins = 14000;

}  // namespace

std::vector<std::pair<std::string, int>> MainUtility::FirstRunDefaults(int startingScore) {
    using namespace Engine::PlainKeys;
    std::vector<std::pair<std::string, int>> defaults = {
        {kFirstRunDone.name, kYes},
        {kCarLevelNum.name, 1},
        {kBusLevelNum.name, 1},
        {kLegacyLevelsReached.name, 1},
        {kTruckColor.Name(0), 0},
        {kTruckColor.Name(1), 1},
        {kAmbientSound.name, kYes},
        {kSea.name, kYes},
        {kCarOwned.Name(0), kYes},
        {kBusOwned.Name(0), kYes},
        {kVehicleOwned.Name(0), kYes},
        {kPlainCoins.name, startingScore},
        {kLevelXP.name, 1},
    };
    // The first part of each kind is owned for vehicles 0 to 9: 0Ring0, 0Exhaust0, ... 9Roof0.
    for (int n = 0; n <= 9; ++n) {
        for (const auto& part : {kFirstRing, kFirstExhaust, kFirstGuard, kFirstHorn, kFirstRoof})
            defaults.emplace_back(part.Name(n), kYes);
    }
    return defaults;
}

void MainUtility::OnCreated() {
    Engine::App& app = GetWorld().App();
    // The first configured quality level.
    app.SetQualityLevel(0);
    // The screen size the menus are laid out for.
    app.SetResolution({xx, yy});
    if (Engine::Camera* camera = Engine::Camera::Main(GetWorld()))
        camera->aspect = 16.0f / 9.0f;
    // The first run's defaults, unless this or the garage's set-up already wrote them.
    if (Engine::PlainKeys::kFirstRunDone.Get() == Engine::PlainKeys::kYes)
        return;
    for (const auto& [key, value] : FirstRunDefaults(startingScore)) {
        Engine::Prefs::SetInt(key, value);
    }
}

void MainUtility::OnFrame() {
    const Engine::Input& input = GetWorld().Input();
    // The back button shows or hides the quit panel.
    if (input.GetKeyDown(Engine::Key::Escape))
        ToggleObject(exitMenu.Get());
    if (!GetWorld().App().DevKeys())
        return;
    // H wipes every saved entry.
    if (input.GetKeyDown(Engine::Key::H)) {
        Engine::Prefs::DeleteAll();
        Engine::Log::Info("Deleted every stored preference (developer key H)");
    }
    // E adds coins to the plain counter, stopping at the largest integer.
    if (input.GetKeyDown(Engine::Key::E)) {
        const int coins = Engine::PlainKeys::kPlainCoins.Get();
        const int room = std::numeric_limits<int>::max() - kDevCoins;
        Engine::PlainKeys::kPlainCoins.Set(coins > room ? std::numeric_limits<int>::max()
                                                        : coins + kDevCoins);
    }
}

void MainUtility::LoadLevel(std::string_view name) {
    if (Loading)
        Loading->SetActive(true);
    GetWorld().Scenes().LoadSceneAsync(name);
}

void MainUtility::Exit() {
    GetWorld().App().Quit();
}

void MainUtility::SetTrue(Engine::SceneObject* target) {
    if (target)
        target->SetActive(true);
}

void MainUtility::SetFalse(Engine::SceneObject* target) {
    if (target)
        target->SetActive(false);
}

void MainUtility::ToggleObject(Engine::SceneObject* target) {
    if (target)
        target->SetActive(!target->ActiveSelf());
}

void MainUtility::OpenURL(std::string_view val) {
    GetWorld().App().OpenURL(val);
}

void MainUtility::ShowInterstitial() {
    if (ads.showInterstitial)
        ads.showInterstitial();
}

void MainUtility::ShowRewardedVideo() {
    if (ads.showRewardedVideo)
        ads.showRewardedVideo(GetWorld());
}

void MainUtility::giveReward(const Engine::Ads::Reward& odul) {
    if (ads.giveReward)
        ads.giveReward(odul);
}

}  // namespace Zelqor::Menus

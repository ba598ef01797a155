/*
 * Draws what the local network holds and turns the player's clicks into calls on it. Create builds
 * a canvas with a banner layer and two hidden panels, one for the ad and one for the consent form.
 * The buttons change only the network's state; OnLateFrame reads that state and shows, hides or
 * relabels the parts to match, so a panel closes there and not in the click. References to the
 * built objects may come back empty and are checked before use.
 */
#include "platform/ads_sdk/local/local_ad_overlay.h"

#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Engine::Ads {
namespace {

UI::Text& AddLabel(World& world, SceneObject& parent, const std::string& name, Vec2 size,
                   Vec2 position, int fontSize, std::string text) {
    SceneObject& object = UI::CreateUIObject(world, name, &parent, size, position);
    UI::Text& label = object.AddComponent<UI::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = UI::TextAnchor::MiddleCenter;
    label.color = Color::White();
    return label;
}

UI::Button& AddButton(World& world, SceneObject& parent, const std::string& name, Vec2 position,
                      std::string caption) {
    SceneObject& object = UI::CreateUIObject(world, name, &parent, {220, 64}, position);
    object.AddComponent<UI::Image>().color = Color::FromBytes(40, 140, 220);
    UI::Button& button = object.AddComponent<UI::Button>();
    SceneObject& label = UI::CreateUIObject(world, "Label", &object);
    UI::RectTransform::Of(label).StretchToParent();
    UI::Text& text = label.AddComponent<UI::Text>();
    text.text = std::move(caption);
    text.fontSize = 24;
    text.alignment = UI::TextAnchor::MiddleCenter;
    text.color = Color::White();
    return button;
}

// A full-screen panel that hides the game and catches every pointer.
SceneObject& AddPanel(World& world, SceneObject& root, const std::string& name, Color color) {
    SceneObject& panel = UI::CreateUIObject(world, name, &root);
    UI::RectTransform::Of(panel).StretchToParent();
    panel.AddComponent<UI::Image>().color = color;
    // Hidden until OnLateFrame finds something to show in it.
    panel.SetActive(false);
    return panel;
}

// Anchor and pivot of a banner at its place.
Vec2 BannerAnchor(AdPosition position) {
    // The point is a fraction of the parent's width and height, with y growing upwards: {1, 0} is
    // the bottom right corner and {0.5, 1} the middle of the top edge.
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enumerators, which is then placed like Top.
    return {0.5f, 1};
}

}  // namespace

LocalAdOverlay& LocalAdOverlay::Create(World& world, std::shared_ptr<LocalAdNetwork> network) {
    LocalAdOverlay* overlay = nullptr;
    // The lambda fills in overlay, which is dereferenced right after, so this relies on Build
    // having run it by the time it returns.
    world.Build([&] {
        SceneObject& root = UI::CreateUIObject(world, "LocalAdOverlay", nullptr);
        overlay = &root.AddComponent<LocalAdOverlay>();
        overlay->network = std::move(network);
        overlay->Build(world);
    });
    // The network's state is not tied to one scene, so the overlay that shows it stays when
    // another scene is loaded.
    world.DontDestroyOnLoad(overlay->Object());
    return *overlay;
}

void LocalAdOverlay::Build(World& world) {
    SceneObject& root = Object();
    UI::Canvas& canvas = root.AddComponent<UI::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // First in the hierarchy, so the full-screen panels are drawn over the banners.
    SceneObject& banners = UI::CreateUIObject(world, "Banners", &root);
    UI::RectTransform::Of(banners).StretchToParent();
    bannerRoot_ = banners;

    SceneObject& ad = AddPanel(world, root, "TestAd", Color::FromBytes(20, 24, 32, 245));
    adPanel_ = ad;
    adTitle_ = AddLabel(world, ad, "Title", {900, 80}, {0, 120}, 40, "Test ad");
    rewardText_ = AddLabel(world, ad, "Reward", {900, 60}, {0, 20}, 28, "");
    UI::Button& close = AddButton(world, ad, "Close", {0, -120}, "Close");
    close.onClick.AddListener([this] {
        if (network)
            network->CloseAd();
    });
    closeButton_ = close;

    // Created after the ad panel, so it is drawn over it when both are active.
    SceneObject& consent = AddPanel(world, root, "ConsentForm", Color::FromBytes(24, 32, 48, 245));
    consentPanel_ = consent;
    AddLabel(world, consent, "Question", {1000, 160}, {0, 100}, 28,
             "Consent form (local test network)\nThis game shows ads. May they be chosen for "
             "you from what you use?\nEither answer lets you play.");
    // The two buttons are placed 280 apart and are 220 wide, which leaves a gap of 60 between
    // them.
    UI::Button& agree = AddButton(world, consent, "Answer", {-140, -100}, "Consent");
    agree.onClick.AddListener([this] {
        if (network)
            network->AnswerConsentForm(true);
    });
    answerButton_ = agree;
    UI::Button& refuse = AddButton(world, consent, "Refuse", {140, -100}, "Do not consent");
    refuse.onClick.AddListener([this] {
        if (network)
            network->AnswerConsentForm(false);
    });
    refuseButton_ = refuse;
}

void LocalAdOverlay::OnLateFrame() {
    if (!network)
        return;
    RefreshAd();
    if (SceneObject* consent = consentPanel_.Get())
        consent->SetActive(network->ConsentFormOnScreen());
    RefreshBanners();
}

void LocalAdOverlay::RefreshAd() {
    SceneObject* panel = adPanel_.Get();
    if (!panel)
        return;
    // A copy taken under the network's lock, so the fields read below belong to one moment even if
    // the ad closes meanwhile.
    const auto ad = network->OnScreen();
    panel->SetActive(ad.has_value());
    if (!ad)
        return;
    if (UI::Text* title = adTitle_.Get()) {
        title->text = "Test ad: " + std::string(FormatName(ad->format)) + "\n" + ad->unitId;
    }
    if (UI::Text* reward = rewardText_.Get()) {
        if (!IsRewardedFormat(ad->format)) {
            // The same label serves every format, so text left by an earlier rewarded ad has to
            // go.
            reward->text.clear();
        } else if (ad->rewardEarned) {
            reward->text = "Reward earned";
        } else {
            // Rounded up, so 4.2 seconds left reads 5 and 0.3 still reads 1 while the reward is
            // not yet paid.
            const int seconds = static_cast<int>(std::ceil(ad->rewardCountdown));
            reward->text = "Reward in " + std::to_string(seconds) + " s";
        }
    }
}

void LocalAdOverlay::RefreshBanners() {
    SceneObject* root = bannerRoot_.Get();
    if (!root)
        return;
    // Only banners both loaded and visible get a strip. Keying them by id lets the two loops below
    // compare them with the strips that exist: the first removes, the second adds.
    std::map<uint64_t, BannerState> shown;
    for (const BannerState& banner : network->Banners()) {
        if (banner.loaded && banner.visible)
            shown.emplace(banner.id, banner);
    }
    for (auto it = bannerStrips_.begin(); it != bannerStrips_.end();) {
        // A strip whose object is gone is dropped too, and the second loop makes a new one if its
        // banner is still shown.
        if (!shown.contains(it->first) || !it->second) {
            if (SceneObject* strip = it->second.Get())
                GetWorld().Destroy(*strip);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = bannerStrips_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [id, banner] : shown) {
        // An existing strip is left as it is; size and position are read only when a strip is
        // made.
        if (bannerStrips_.contains(id))
            continue;
        World& world = GetWorld();
        const Vec2 size{static_cast<float>(banner.size.width),
                        static_cast<float>(banner.size.height)};
        SceneObject& strip = UI::CreateUIObject(world, "Banner", root, size);
        UI::RectTransform& rect = UI::RectTransform::Of(strip);
        const Vec2 anchor = BannerAnchor(banner.position);
        // Putting both anchors on one point keeps the strip at its own size instead of stretching
        // it. With the pivot on the same point and no offset, a 320 by 50 banner at BottomRight
        // sits flush in that corner.
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetAnchoredPosition({0, 0});
        strip.AddComponent<UI::Image>().color = Color::FromBytes(230, 180, 40);
        AddLabel(world, strip, "Label", size, {0, 0}, 18, "Test banner");
        bannerStrips_.emplace(id, Ref<SceneObject>(strip));
    }
}

}  // namespace Engine::Ads

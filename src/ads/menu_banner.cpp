/*
 * Shows the banner once, on the first frame after each enable, and hides it again on disable.
 */
#include "ads/menu_banner.h"

#include "ads/ad_manager.h"

namespace Zelqor::Ads {

void MenuBanner::OnEnabled() {
    shown_ = false;
}

void MenuBanner::OnFrame() {
    if (shown_)
        return;
    AdManager::BannerGoster();
    shown_ = true;
}

void MenuBanner::OnDisabled() {
    if (shown_)
        AdManager::BannerGizle();
    shown_ = false;
}

}  // namespace Zelqor::Ads

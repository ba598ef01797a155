// Asks the ads SDK's consent module, once per scene visit, whether the player must give consent
// for advertising, and shows the consent form when it is required. Runs beside AdManager and
// shares nothing with it: the ads load without waiting for this.
#pragma once

#include <memory>
#include <optional>

#include "platform/ads_sdk/consent.h"
#include "platform/core/component.h"

namespace Zelqor::Ads {

class AdConsentManager : public Engine::ComponentOf<AdConsentManager> {
  public:
    // The last consent form loaded.
    std::shared_ptr<Engine::Ads::ConsentForm> _consentForm;

  protected:
    void OnFirstFrame() override;

  private:
    // The consent module calls these on the main loop.
    void OnConsentInfoUpdated(std::optional<Engine::Ads::FormError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<Engine::Ads::ConsentForm> form,
                           std::optional<Engine::Ads::FormError> error);
    void OnShowForm(std::optional<Engine::Ads::FormError> error);
};

}  // namespace Zelqor::Ads

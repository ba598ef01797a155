/*
 * Walks a chain of callbacks: the first frame asks for the consent status, an available form is
 * loaded, and a form that loads while consent is required is shown. Closing it without an error
 * loads another, so the chain ends when the status is no longer Required, when the status update
 * finds no form available, or at the first error. Each step is started by the completion of the
 * one before it.
 */
#include "ads/ad_consent_manager.h"

#include "platform/core/log.h"
#include "zelqor/build_settings.h"

namespace Zelqor::Ads {

using Engine::Ads::ConsentForm;
using Engine::Ads::FormError;

// Completions may arrive after the component is gone (the scene changed): they then do nothing.

void AdConsentManager::OnFirstFrame() {
    Engine::Ads::ConsentRequestParameters request;
    request.underAgeOfConsent = false;
    request.debugSettings.geography = Engine::Ads::DebugGeography::EuropeanEconomicArea;
    request.debugSettings.testDeviceIds = {BuildSettings::kAdsTestDeviceId};
    Engine::Ref<AdConsentManager> self(*this);
    Engine::Ads::ConsentInfo::Update(request, [self](std::optional<FormError> error) {
        if (self)
            self->OnConsentInfoUpdated(error);
    });
}

void AdConsentManager::OnConsentInfoUpdated(std::optional<FormError> error) {
    if (error) {
        Engine::Log::Error(error->message);
        return;
    }
    if (Engine::Ads::ConsentInfo::IsConsentFormAvailable())
        LoadConsentForm();
}

void AdConsentManager::LoadConsentForm() {
    Engine::Ref<AdConsentManager> self(*this);
    ConsentForm::Load([self](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (self)
            self->OnLoadConsentForm(std::move(form), error);
    });
    Engine::Log::Info("LoadConsentForm");
}

void AdConsentManager::OnLoadConsentForm(std::shared_ptr<ConsentForm> form,
                                         std::optional<FormError> error) {
    if (error) {
        Engine::Log::Error(error->message);
        return;
    }
    // Kept even when consent is not required; the member also holds the form while it is on
    // screen.
    _consentForm = std::move(form);
    // After an answer that settles consent, the reloaded form stops here: it is kept but not
    // shown.
    if (Engine::Ads::ConsentInfo::Status() != Engine::Ads::ConsentStatus::Required)
        return;
    Engine::Ref<AdConsentManager> self(*this);
    _consentForm->Show([self](std::optional<FormError> showError) {
        if (self)
            self->OnShowForm(showError);
    });
}

void AdConsentManager::OnShowForm(std::optional<FormError> error) {
    if (error) {
        Engine::Log::Info("OnShowForm");
        Engine::Log::Error(error->message);
        return;
    }
    // The player has answered: load a fresh form, shown only if consent is still required.
    LoadConsentForm();
}

}  // namespace Zelqor::Ads

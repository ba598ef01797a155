/*
 * Passes consent requests to the installed ad network and wraps its answers for the game. The
 * network is looked up anew in each call, so every method copes with there being none.
 */
#include "platform/ads_sdk/consent.h"

#include "platform/ads_sdk/ads_sdk.h"
#include "platform/core/log.h"

namespace Engine::Ads {
namespace {
void WarnNoNetwork() {
    Log::Warning("ads: no ad network is installed (AdsSdk::Install); consent is not asked");
}
}  // namespace

void ConsentInfo::Update(const ConsentRequestParameters& parameters, ConsentCompletion done) {
    if (auto network = AdsSdk::Network()) {
        network->UpdateConsent(parameters, std::move(done));
    } else {
        WarnNoNetwork();
    }
}

bool ConsentInfo::IsConsentFormAvailable() {
    auto network = AdsSdk::Network();
    // Without a network there is no form to offer, so the answer is false.
    return network && network->IsConsentFormAvailable();
}

ConsentStatus ConsentInfo::Status() {
    auto network = AdsSdk::Network();
    return network ? network->GetConsentStatus() : ConsentStatus::Unknown;
}

void ConsentForm::Load(LoadCompletion done) {
    auto network = AdsSdk::Network();
    if (!network) {
        WarnNoNetwork();
        return;
    }
    network->LoadConsentForm([done = std::move(done)](std::optional<FormError> error) {
        if (!done)
            return;
        if (error) {
            done(nullptr, error);
        } else {
            // The constructor is private, which rules out make_shared. The shared_ptr made here is
            // also what lets shared_from_this work in Show.
            done(std::shared_ptr<ConsentForm>(new ConsentForm()), std::nullopt);
        }
    });
}

void ConsentForm::Show(ConsentCompletion done) {
    // The form keeps itself alive until the player has answered it.
    std::shared_ptr<ConsentForm> self = shared_from_this();
    // The wrapper is a callable even when done is empty, so the network receives a completion it
    // can call in either case.
    auto finish = [self, done = std::move(done)](std::optional<FormError> error) {
        if (done)
            done(error);
    };
    if (auto network = AdsSdk::Network()) {
        network->ShowConsentForm(std::move(finish));
    } else {
        WarnNoNetwork();
    }
}

}  // namespace Engine::Ads

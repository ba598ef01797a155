// The consent module of the ads SDK: asks the network whether the player must give consent for
// advertising, and loads and shows its consent form. Completions run on the main loop (through
// MainLoopExecutor), during a coming frame, because the form is part of the interface.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Ads {

enum class DebugGeography { Disabled, EuropeanEconomicArea, NotEuropeanEconomicArea };

// Lets a test device act as if it were in a chosen region.
struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceIds;
};

struct ConsentRequestParameters {
    // The player is below the age of consent.
    bool underAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

struct FormError {
    int code = 0;
    std::string message;
};

using ConsentCompletion = std::function<void(std::optional<FormError>)>;

class ConsentInfo {
  public:
    // Asks the network for the player's consent state; done receives no error on success.
    static void Update(const ConsentRequestParameters& parameters, ConsentCompletion done);
    static bool IsConsentFormAvailable();
    static ConsentStatus Status();
};

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
  public:
    using LoadCompletion =
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

    // done receives the form, or no form and an error.
    static void Load(LoadCompletion done);
    // Shows the form; done runs once the player has answered it, or with the error that kept
    // it from showing.
    void Show(ConsentCompletion done);

  private:
    ConsentForm() = default;
};

}  // namespace Engine::Ads

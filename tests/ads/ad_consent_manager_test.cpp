/*
 * Runs the consent component against a local ad network and checks what it requests, shows and
 * logs. Begin installs the chosen settings, builds the component in the test world and runs half a
 * second, so the flow has reached its form, its error or its end when a test starts checking. From
 * there a test plays the user with AnswerConsentForm and lets more time pass before it reads the
 * network, the log and the consent status.
 */
#include "ads/ad_consent_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ads_sdk/local_network_fixture.h"
#include "zelqor/build_settings.h"

using Zelqor::Ads::AdConsentManager;

using Engine::LogLevel;
using Engine::LogLine;
using Engine::Ads::ConsentFailure;
using Engine::Ads::ConsentStatus;
using Engine::Ads::LocalNetworkSettings;

class AdConsentManagerTest : public Zelqor::Testing::LocalNetworkTest {
  protected:
    // The settings must be installed before the component is built, as its flow runs against them.
    // The reference is good only while the component's object lives.
    AdConsentManager& Begin(const LocalNetworkSettings& settings) {
        Install(settings);
        AdConsentManager* consent = nullptr;
        world.Build(
            [&] { consent = &world.CreateObject("Consent").AddComponent<AdConsentManager>(); });
        Run(0.5f);
        return *consent;
    }

    // Only the two consent fields differ from the defaults; without a failure the flow can run to
    // its end.
    static LocalNetworkSettings Consent(bool required,
                                        ConsentFailure failure = ConsentFailure::None) {
        LocalNetworkSettings settings = DefaultSettings();
        settings.consentRequired = required;
        settings.consentFailure = failure;
        return settings;
    }
};

TEST_F(AdConsentManagerTest, AsksAsAnAdultInTheEuropeanEconomicAreaOnTheTestDevice) {
    Begin(Consent(false));
    const auto request = network->LastConsentRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->underAgeOfConsent);
    EXPECT_EQ(request->debugSettings.geography, Engine::Ads::DebugGeography::EuropeanEconomicArea);
    // An assertion rather than an expectation, because the next lines index the first element.
    ASSERT_EQ(request->debugSettings.testDeviceIds.size(), 1u);
    EXPECT_EQ(request->debugSettings.testDeviceIds[0], BuildSettings::kAdsTestDeviceId);
    // The length is pinned too: a setting cut short or emptied would still equal itself in the
    // line above.
    EXPECT_EQ(request->debugSettings.testDeviceIds[0].size(), 36u);
}

TEST_F(AdConsentManagerTest, WhenConsentIsNotRequiredAFormIsLoadedButNotShown) {
    AdConsentManager& consent = Begin(Consent(false));
    EXPECT_EQ(log.Count("LoadConsentForm"), 1);
    EXPECT_TRUE(consent._consentForm);
    EXPECT_FALSE(network->ConsentFormOnScreen());
    EXPECT_EQ(Engine::Ads::ConsentInfo::Status(), ConsentStatus::NotRequired);
}

TEST_F(AdConsentManagerTest, WhenRequiredTheFormIsShownOnceAndAFreshOneLoadedAfterTheAnswer) {
    AdConsentManager& consent = Begin(Consent(true));
    ASSERT_TRUE(network->ConsentFormOnScreen());
    // Kept to tell a freshly loaded form from the one being answered.
    const auto shown = consent._consentForm;
    EXPECT_EQ(log.Count("LoadConsentForm"), 1);

    network->AnswerConsentForm();
    Run(0.5f);
    EXPECT_EQ(Engine::Ads::ConsentInfo::Status(), ConsentStatus::Obtained);
    // One load from Begin and one after the answer.
    EXPECT_EQ(log.Count("LoadConsentForm"), 2);
    EXPECT_NE(consent._consentForm, shown);
    EXPECT_FALSE(network->ConsentFormOnScreen());
    for (const LogLine& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(AdConsentManagerTest, EveryErrorIsLoggedAndEndsTheFlow) {
    struct Case {
        const char* name;
        ConsentFailure failure;
        std::vector<LogLine> lines;
    };
    // Each case fails one stage later, so its list repeats the info lines of the stages that were
    // passed. The error is the last line, which shows that nothing is logged after it.
    const Case cases[] = {
        {"update",
         ConsentFailure::Update,
         {{LogLevel::Error, "The consent information could not be updated (local test network)."}}},
        {"load",
         ConsentFailure::Load,
         {{LogLevel::Info, "LoadConsentForm"},
          {LogLevel::Error, "The consent form could not be loaded (local test network)."}}},
        {"show",
         ConsentFailure::Show,
         {{LogLevel::Info, "LoadConsentForm"},
          {LogLevel::Info, "OnShowForm"},
          {LogLevel::Error, "The consent form could not be shown (local test network)."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole log is compared below, so the lines of the previous case have to go before the
        // flow starts.
        log.Clear();
        Begin(Consent(true, c.failure));
        // The extra second would bring out a retry or a late form.
        Run(1.0f);
        EXPECT_EQ(log.Lines(), c.lines);
        EXPECT_FALSE(network->ConsentFormOnScreen());
    }
}

TEST_F(AdConsentManagerTest, AnAnswerArrivingAfterTheSceneWentIsIgnored) {
    AdConsentManager& consent = Begin(Consent(true));
    ASSERT_TRUE(network->ConsentFormOnScreen());
    // The form is still on screen when its component goes. The reference is dead from here on, so
    // only the network and the log are used below.
    world.DestroyImmediate(consent.Object());
    network->AnswerConsentForm();
    Run(0.5f);
    // A handled answer would have loaded a second form, as in the test where the form is answered.
    EXPECT_EQ(log.Count("LoadConsentForm"), 1);
}

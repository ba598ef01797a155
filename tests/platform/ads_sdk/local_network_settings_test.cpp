/*
 * Feeds key and value texts to the settings of the local ad network and checks what is stored.
 * Pairs arrive singly, as one 'key=value' option or as lines of a file, and each way answers with
 * a string: empty when the setting was applied, otherwise a message saying what was expected. The
 * tests match only parts of these messages, so the words around them may change.
 */
#include "platform/ads_sdk/local/local_network_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

using Engine::Ads::AdFormat;
using Engine::Ads::ConsentFailure;
using Engine::Ads::LoadFailure;
using Engine::Ads::LocalNetworkSettings;

TEST(LocalNetworkSettings, AppliesEveryKindOfKey) {
    LocalNetworkSettings s;
    EXPECT_EQ(s.Apply("interstitial.fillRate", "0.25"), "");
    // Blanks around key and value are dropped before both are looked at: " 2.5 " is stored as 2.5.
    EXPECT_EQ(s.Apply(" rewarded.loadDelay ", " 2.5 "), "");
    EXPECT_EQ(s.Apply("appOpen.failure", "neverLoads"), "");
    EXPECT_EQ(s.Apply("rewardedInterstitial.failure", "showError"), "");
    EXPECT_EQ(s.Apply("consent.required", "true"), "");
    EXPECT_EQ(s.Apply("consent.formAvailable", "no"), "");
    EXPECT_EQ(s.Apply("consent.failure", "show"), "");
    EXPECT_EQ(s.Apply("events.workerThread", "false"), "");
    // Zero is the lower end of the allowed range, not an error.
    EXPECT_EQ(s.Apply("rewardCountdown", "0"), "");
    EXPECT_EQ(s.Apply("seed", "42"), "");

    EXPECT_DOUBLE_EQ(s.For(AdFormat::Interstitial).fillRate, 0.25);
    EXPECT_FLOAT_EQ(s.For(AdFormat::Rewarded).loadDelay, 2.5f);
    EXPECT_EQ(s.For(AdFormat::AppOpen).failure, LoadFailure::NeverLoads);
    EXPECT_EQ(s.For(AdFormat::RewardedInterstitial).failure, LoadFailure::ShowError);
    // No key named the banner format, so this shows that a failure set for one format does not
    // spill over to another.
    EXPECT_EQ(s.For(AdFormat::Banner).failure, LoadFailure::None);
    EXPECT_TRUE(s.consentRequired);
    EXPECT_FALSE(s.consentFormAvailable);
    EXPECT_EQ(s.consentFailure, ConsentFailure::Show);
    EXPECT_FALSE(s.eventsOnWorkerThread);
    EXPECT_FLOAT_EQ(s.rewardCountdown, 0.0f);
    EXPECT_EQ(s.seed, 42u);
}

TEST(LocalNetworkSettings, RefusesBadKeysAndValuesWithAHint) {
    struct Case {
        const char* key;
        const char* value;
        const char* hint;
    };
    // The number cases each need a check of their own. A nan compares false with everything, so a
    // test for "below 0 or above 3600" alone would let it pass; 1e30 is finite and is caught only
    // by the upper limit; "5s" starts with a valid number, so the whole text must be used up.
    const Case cases[] = {
        {"interstitial.fillRate", "1.5", "a number from 0 to 1"},
        {"interstitial.fillRate", "half", "a number from 0 to 1"},
        {"interstitial.fillRate", "nan", "a number from 0 to 1"},
        {"banner.loadDelay", "-1", "seconds from 0 to 3600"},
        {"banner.loadDelay", "nan", "seconds from 0 to 3600"},
        {"banner.loadDelay", "inf", "seconds from 0 to 3600"},
        {"banner.loadDelay", "1e30", "seconds from 0 to 3600"},
        {"banner.failure", "sometimes", "none, loadError, neverLoads or showError"},
        {"banner.colour", "red", "fillRate, loadDelay or failure"},
        {"popup.fillRate", "1", "known: <format>.fillRate"},
        {"consent.required", "maybe", "true or false"},
        {"consent.failure", "all", "none, update, load or show"},
        {"seed", "-3", "a whole number"},
        {"rewardCountdown", "5s", "seconds from 0 to 3600"},
        {"rewardCountdown", "nan", "seconds from 0 to 3600"},
        {"rewardCountdown", "-inf", "seconds from 0 to 3600"},
        {"rewardCountdown", "1e30", "seconds from 0 to 3600"},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps one refused value from influencing the next.
        LocalNetworkSettings s;
        const std::string error = s.Apply(c.key, c.value);
        EXPECT_NE(error.find(c.hint), std::string::npos)
            << c.key << "=" << c.value << ": " << error;
    }
    LocalNetworkSettings s;
    EXPECT_NE(s.ApplyOption("consent.required").find("key=value"), std::string::npos);
    EXPECT_EQ(s.ApplyOption("consent.required=true"), "");
    EXPECT_TRUE(s.consentRequired);
}

TEST(LocalNetworkSettings, ReadsAFileAndNamesTheLineOfAFault) {
    const std::string path = ::testing::TempDir() + "ads_settings_test.txt";
    {
        // The inner scope closes the stream, which writes its buffer out before ApplyFile opens
        // the same path.
        std::ofstream out(path);
        // Covers what a reader must skip or trim: a comment, an empty line, blanks around '=' and
        // an indented key.
        out << "# a comment\n\ninterstitial.loadDelay = 3\n  appOpen.fillRate=0\n";
    }
    LocalNetworkSettings s;
    EXPECT_EQ(s.ApplyFile(path), "");
    EXPECT_FLOAT_EQ(s.For(AdFormat::Interstitial).loadDelay, 3.0f);
    EXPECT_DOUBLE_EQ(s.For(AdFormat::AppOpen).fillRate, 0.0);

    {
        std::ofstream out(path);
        out << "seed = 1\nthis line has no value\n";
    }
    EXPECT_EQ(s.ApplyFile(path).rfind(path + " line 2: expected 'key = value'", 0), 0u);
    std::remove(path.c_str());
    EXPECT_NE(s.ApplyFile(path).find("cannot be read"), std::string::npos);
}

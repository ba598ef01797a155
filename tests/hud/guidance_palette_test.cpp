// Every colour scheme keeps every pair of meanings apart for the eyes it is made for: each
// palette colour goes through the colour-vision simulation of Machado, Oliveira and Fernandes
// (2009, severity 1) in linear RGB, and pairs are compared in CIELAB (D65) by their distance.
// Translucent colours are seen over the HUD's dark panels, as they are drawn.
#include "hud/guidance_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Zelqor::Hud::ColourScheme;
using Zelqor::Hud::Meaning;
using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix matrix;
};

const Vision kNormal{"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
const Vision kProtanopia{"protanopia",
                         {{{0.152286, 1.052583, -0.204868},
                           {0.114503, 0.786281, 0.099216},
                           {-0.003882, -0.048116, 1.051998}}}};
const Vision kDeuteranopia{"deuteranopia",
                           {{{0.367322, 0.860646, -0.227968},
                             {0.280085, 0.672501, 0.047413},
                             {-0.011820, 0.042940, 0.968881}}}};
const Vision kTritanopia{"tritanopia",
                         {{{1.255528, -0.076749, -0.178779},
                           {-0.078411, 0.930809, 0.147602},
                           {0.004733, 0.691367, 0.303900}}}};

// The HUD's panel shade, under every translucent colour.
constexpr std::array<double, 3> kBackdrop{0.06, 0.08, 0.12};
// Far beyond a just noticeable difference (about 2.3): two meanings read as two colours at a
// glance, not only side by side.
constexpr double kDistinct = 20;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::array<double, 3> Lab(const std::array<double, 3>& rgb) {
    const auto [r, g, b] = rgb;
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        constexpr double d = 6.0 / 29;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

std::array<double, 3> Seen(Engine::Color c, const Vision& vision) {
    const double a = c.a;
    const std::array<double, 3> shown{c.r * a + kBackdrop[0] * (1 - a),
                                      c.g * a + kBackdrop[1] * (1 - a),
                                      c.b * a + kBackdrop[2] * (1 - a)};
    std::array<double, 3> linear{}, simulated{};
    for (int i = 0; i < 3; ++i)
        linear[i] = Linear(shown[i]);
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j)
            sum += vision.matrix[i][j] * linear[j];
        simulated[i] = std::clamp(sum, 0.0, 1.0);
    }
    return Lab(simulated);
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

struct SchemeCase {
    ColourScheme scheme;
    const char* name;
    std::vector<Vision> visions;
};

TEST(GuidancePalette, EveryPairOfMeaningsStaysApartUnderTheMatchingColourVision) {
    const std::vector<SchemeCase> cases = {
        {ColourScheme::Standard, "standard", {kNormal}},
        {ColourScheme::RedGreenSafe, "red-green safe", {kNormal, kProtanopia, kDeuteranopia}},
        {ColourScheme::BlueYellowSafe, "blue-yellow safe", {kNormal, kTritanopia}},
        {ColourScheme::HighContrast,
         "high contrast",
         {kNormal, kProtanopia, kDeuteranopia, kTritanopia}},
    };
    for (const SchemeCase& c : cases) {
        double smallest = 1e9;
        std::string where;
        for (const Vision& vision : c.visions) {
            for (int i = 0; i < Zelqor::Hud::kMeaningCount; ++i) {
                for (int j = i + 1; j < Zelqor::Hud::kMeaningCount; ++j) {
                    const auto a = static_cast<Meaning>(i), b = static_cast<Meaning>(j);
                    const double d = Distance(Seen(Zelqor::Hud::ColourOf(c.scheme, a), vision),
                                              Seen(Zelqor::Hud::ColourOf(c.scheme, b), vision));
                    const std::string pair = std::string(vision.name) + ": " +
                                             std::string(Zelqor::Hud::MeaningName(a)) + " and " +
                                             std::string(Zelqor::Hud::MeaningName(b));
                    EXPECT_GE(d, kDistinct) << c.name << " under " << pair;
                    if (d < smallest) {
                        smallest = d;
                        where = pair;
                    }
                }
            }
        }
        // The figures the README quotes for each scheme.
        std::printf("%s: smallest distance %.1f (under %s)\n", c.name, smallest, where.c_str());
        RecordProperty(std::string("SmallestDistance ") + c.name, std::to_string(smallest));
    }
}

TEST(GuidancePalette, TheStandardColoursFallTogetherWhereTheSafeSchemesHold) {
    // The reason for the safe schemes, and a check that the simulation bites: the standard green
    // nears the standard orange under protanopia, and the route's blue arrows near it under
    // tritanopia.
    auto apart = [](ColourScheme scheme, Meaning a, Meaning b, const Vision& vision) {
        return Distance(Seen(Zelqor::Hud::ColourOf(scheme, a), vision),
                        Seen(Zelqor::Hud::ColourOf(scheme, b), vision));
    };
    EXPECT_LT(apart(ColourScheme::Standard, Meaning::Done, Meaning::Caution, kProtanopia),
              kDistinct);
    EXPECT_GE(apart(ColourScheme::RedGreenSafe, Meaning::Done, Meaning::Caution, kProtanopia),
              kDistinct);
    EXPECT_LT(apart(ColourScheme::Standard, Meaning::Done, Meaning::Guide, kTritanopia), kDistinct);
    EXPECT_GE(apart(ColourScheme::BlueYellowSafe, Meaning::Done, Meaning::Guide, kTritanopia),
              kDistinct);
}

TEST(GuidancePalette, TrafficLightsDifferByPlaceAndPictureAsWellAsColour) {
    using Zelqor::Hud::TrafficAspect;
    const auto stop = Zelqor::Hud::TrafficLightLookOf(TrafficAspect::Stop, ColourScheme::Standard);
    const auto caution =
        Zelqor::Hud::TrafficLightLookOf(TrafficAspect::Caution, ColourScheme::Standard);
    const auto go = Zelqor::Hud::TrafficLightLookOf(TrafficAspect::Go, ColourScheme::Standard);
    EXPECT_EQ(stop.slot, 0);
    EXPECT_EQ(caution.slot, 1);
    EXPECT_EQ(go.slot, 2);
    EXPECT_NE(std::string(stop.picture), caution.picture);
    EXPECT_NE(std::string(caution.picture), go.picture);
    EXPECT_NE(std::string(stop.picture), go.picture);
    const auto safeGo =
        Zelqor::Hud::TrafficLightLookOf(TrafficAspect::Go, ColourScheme::RedGreenSafe);
    EXPECT_EQ(safeGo.colour, Zelqor::Hud::ColourOf(ColourScheme::RedGreenSafe, Meaning::Done));
}

}  // namespace

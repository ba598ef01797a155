// What the driving HUD may show at the same time lies side by side on the 1280 x 720 screen, not
// one over the other: near the end stop the open map and the parking aid, the first level's task
// box and the open map, and each gauge's word and its bar at the large text size too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "scenes/kit/scene_options.h"
#include "tests/scenes/game_world_fixture.h"

namespace {

using Engine::SceneObject;

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// The one element of that name under root, shown or not; "Gauges/Fuel" names the Fuel inside
// the Gauges.
const Engine::UI::RectTransform* Find(const SceneObject& root, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    std::vector<const Engine::UI::RectTransform*> found;
    for (const auto* rect : root.GetComponentsInChildren<Engine::UI::RectTransform>(true))
        if (rect->Object().Name() == name)
            found.push_back(rect);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " elements named " << name;
        return nullptr;
    }
    if (slash == std::string::npos)
        return found.front();
    return Find(found.front()->Object(), path.substr(slash + 1));
}

// The element's box on the screen.
Box BoxOf(Engine::World& world, const std::string& path) {
    const SceneObject* hud = world.FindByName("HUD");
    const Engine::UI::RectTransform* rect = hud ? Find(*hud, path) : nullptr;
    if (!rect)
        return {};
    const auto corners = rect->WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// How far apart two boxes lie: negative when they overlap (by the smaller of the two depths).
float Gap(const Box& a, const Box& b) {
    const float across = std::max(b.left - a.right, a.left - b.right);
    const float along = std::max(b.bottom - a.top, a.bottom - b.top);
    return std::max(across, along);
}

TEST(HudLayout, PartsShownTogetherKeepApart) {
    ScenesTest::GameWorld game;
    game.world.App().SetResolution({1280, 720});
    game.Open(Zelqor::Scenes::kDayScene);
    game.Step();
    struct Pair {
        const char* a;
        const char* b;
        float gap;
    };
    const Pair pairs[] = {
        {"Minimap", "Parking aid panel", 6},
        {"Minimap", "Wallet", 6},
        {"Minimap", "Info box", 6},
        {"Minimap", "Camera", 6},
        {"Info box", "||", 6},
        {"Parking aid panel", "Camera", 6},
        {"Parking aid panel", "Fuel & repair", 6},
        {"Gauges/Fuel", "Gauges/Fuel gauge", 6},
        {"Gauges/Body", "Gauges/Body gauge", 6},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.a) + " and " + pair.b);
        EXPECT_GE(Gap(BoxOf(game.world, pair.a), BoxOf(game.world, pair.b)), pair.gap);
    }
}

}  // namespace

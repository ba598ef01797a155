// The large text size reaches every text of the interface, and no text that fits its rectangle
// at the normal size spills over it at the large one: it shrinks back into the rectangle, so
// texts never run into each other.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/text.h"
#include "runtime/settings.h"
#include "runtime/settings_panel.h"
#include "runtime/text/font.h"
#include "runtime/text/text_layout.h"
#include "runtime/touch/touch_controls.h"
#include "scenes/game_scenes.h"
#include "tests/scenes/game_world_fixture.h"

namespace Engine::Runtime {
namespace {

TEST(RuntimeTextSize, EveryTextThatFitsAtNormalSizeFitsAtLargeSize) {
    std::string error;
    const std::unique_ptr<Font> font = Font::Load(kDefaultFontPath, error);
    ASSERT_NE(font, nullptr) << error;
    ScenesTest::GameWorld game;
    game.world.App().SetResolution({1280, 720});
    BuildSettingsPanel(game.world);
    BuildTouchControls(game.world);
    int checked = 0, grown = 0;
    for (const char* scene : {Zelqor::Scenes::kDayScene, "Title", "Garage"}) {
        SCOPED_TRACE(scene);
        game.Open(scene);
        game.Step();
        for (SceneObject* root : game.world.LiveRoots()) {
            for (const UI::Text* text : root->GetComponentsInChildren<UI::Text>(true)) {
                const UI::Rect box = text->GetRectTransform().GetRect();
                if (text->text.empty() || box.width <= 0 || box.height <= 0)
                    continue;
                TextStyle style;
                style.wrap = text->wrap;
                style.pixelSize = static_cast<float>(text->fontSize);
                const TextLayout normal =
                    LayoutText(*font, text->text, box.width, box.height, style);
                style.pixelSize *= kLargeTextScale;
                const TextLayout large =
                    LayoutText(*font, text->text, box.width, box.height, style);
                ++checked;
                if (normal.fits) {
                    EXPECT_TRUE(large.fits) << text->Object().Name() << ": " << text->text;
                    EXPECT_LE(large.width, box.width + 0.5f) << text->text;
                    EXPECT_LE(large.height, box.height + 0.5f) << text->text;
                }
                if (large.pixelSize > normal.pixelSize)
                    ++grown;
            }
        }
    }
    EXPECT_GT(checked, 50);
    EXPECT_GT(grown, checked / 3) << "most texts have room to grow";
}

}  // namespace
}  // namespace Engine::Runtime

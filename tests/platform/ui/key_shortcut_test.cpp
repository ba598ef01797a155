// Keys that press buttons: only where a tap would reach, once per press, the top one winning.
#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "ui_fixture.h"

namespace {

using Engine::Key;
using namespace Engine::UI;

struct Panel {
    Engine::SceneObject* object = nullptr;
    int clicks = 0;
};

class KeyShortcutTest : public ::testing::Test {
  protected:
    void SetUp() override { world.App().SetResolution({1280, 720}); }

    // A button at a screen point with a shortcut, on a canvas of the given order.
    Button& AddButton(Engine::SceneObject& canvas, const char* name, Engine::Vec2 at, Key key,
                      int& clicks) {
        Engine::SceneObject& object = UITest::MakeImage(world, canvas, name, {120, 60}, at);
        Button& button = object.AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        object.AddComponent<KeyShortcut>().key = key;
        return button;
    }
    void Press(Key key) {
        world.Input().Tap(key);
        world.Step(1 / 60.0f);
    }

    Engine::World world;
};

TEST_F(KeyShortcutTest, TheKeyPressesItsButtonOncePerPress) {
    int map = 0, other = 0;
    Button* button = nullptr;
    world.Build([&] {
        Engine::SceneObject& hud = UITest::MakeCanvas(world, "HUD");
        button = &AddButton(hud, "Map", {100, 360}, Key::M, map);
        AddButton(hud, "Back", {400, 360}, Key::R, other);
    });
    Press(Key::M);
    EXPECT_EQ(map, 1);
    EXPECT_EQ(other, 0);
    world.Input().SetKey(Key::M, true);
    world.Step(1 / 60.0f);
    world.Step(1 / 60.0f);  // held, not pressed again
    EXPECT_EQ(map, 2);
    world.Input().SetKey(Key::M, false);
    // A button that cannot be tapped cannot be keyed either.
    button->interactable = false;
    Press(Key::M);
    EXPECT_EQ(map, 2);
}

TEST_F(KeyShortcutTest, APanelOverTheButtonTakesTheKeyAway) {
    int pause = 0, close = 0;
    Engine::SceneObject* panel = nullptr;
    world.Build([&] {
        Engine::SceneObject& hud = UITest::MakeCanvas(world, "HUD", 0);
        AddButton(hud, "Pause", {640, 360}, Key::Escape, pause);
        Engine::SceneObject& modal = UITest::MakeCanvas(world, "Modal", 5);
        panel = &modal;
        // A full-screen blocker with its own close button off to the side.
        UITest::MakeImage(world, modal, "Blocker", {1280, 720}, {640, 360})
            .GetComponent<Image>()
            ->color = Engine::Color::Clear();
        AddButton(modal, "Close", {1000, 600}, Key::Escape, close);
    });
    Press(Key::Escape);
    EXPECT_EQ(close, 1);
    EXPECT_EQ(pause, 0);
    panel->SetActive(false);
    Press(Key::Escape);
    EXPECT_EQ(pause, 1);
    EXPECT_EQ(close, 1);
}

TEST_F(KeyShortcutTest, OfTwoReachableButtonsTheOneOnTopIsPressed) {
    int lower = 0, upper = 0;
    world.Build([&] {
        Engine::SceneObject& back = UITest::MakeCanvas(world, "Back", 0);
        AddButton(back, "Lower", {200, 200}, Key::Return, lower);
        Engine::SceneObject& front = UITest::MakeCanvas(world, "Front", 3);
        AddButton(front, "Upper", {900, 500}, Key::Return, upper);
    });
    Press(Key::Return);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
}

}  // namespace

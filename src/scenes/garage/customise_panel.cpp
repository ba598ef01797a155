/*
 * Lays out the customise panel and wires it to a CustomiseMenu component on the panel itself. Each
 * button's action passes its palette place or part to the menu, while the menu receives references
 * to the marks, part buttons and message line, so that it can show the current choice. The menu is
 * added before any button because the actions bind to it.
 */
#include "scenes/garage/customise_panel.h"

#include <string>

#include "scenes/kit/build/target_action.h"
#include "scenes/kit/ui/ui_kit.h"

namespace Zelqor::Scenes {

using Economy::CustomiseMenu;
using Economy::PartKind;
using Engine::SceneObject;
using Engine::Vec2;

namespace {

// A swatch is 34 wide on a pitch of 40, which leaves 6 between neighbours.
constexpr float kSwatch = 34, kSwatchPitch = 40;
constexpr float kRow = 40;

// A row of swatches under a heading; returns the marks behind them.
std::vector<Engine::Ref<SceneObject>> Swatches(Engine::World& world, SceneObject& column,
                                               const char* heading, float top,
                                               const std::vector<Engine::Color>& palette,
                                               CustomiseMenu& menu, bool body) {
    SceneObject& title = Kit::Element(world, column, heading, {480, 28}, {0, 1}, {0, top});
    Kit::Label(world, title, heading, 20, Engine::UI::TextAnchor::MiddleLeft);
    std::vector<Engine::Ref<SceneObject>> marks;
    for (size_t i = 0; i < palette.size(); ++i) {
        const Vec2 at{kSwatchPitch * static_cast<float>(i), top - 34};
        // Made before its swatch so that it is drawn behind it. It is 8 larger and shifted by 4,
        // so an even rim of 4 shows all round.
        SceneObject& mark = Kit::Element(world, column, "Chosen", {kSwatch + 8, kSwatch + 8},
                                         {0, 1}, at + Vec2{-4, 4});
        Kit::Picture(mark, Engine::Color::White(), "rounded");
        // Marks are kept in palette order, so a mark's index is the place its swatch passes to the
        // menu.
        marks.emplace_back(mark);
        const int place = static_cast<int>(i);
        auto& swatch = Kit::Button(world, column, "", {kSwatch, kSwatch}, {0, 1}, at, palette[i],
                                   On(menu, [place, body](CustomiseMenu& m) {
                                       body ? m.ChooseBody(place) : m.ChooseSecond(place);
                                   }));
        // The buttons have no caption, so the heading and place tell them apart by name.
        swatch.Object().SetName(std::string(heading) + " " + std::to_string(place));
    }
    return marks;
}

// One row a kind, one button a part. Buttons are 146 wide on a pitch of 150, so part 1 starts at
// 286.
void PartRows(Engine::World& world, SceneObject& column, CustomiseMenu& menu) {
    float top = 0;
    for (PartKind kind : Economy::kPartKinds) {
        SceneObject& label =
            Kit::Element(world, column, Economy::KindName(kind), {130, 34}, {0, 1}, {0, top});
        Kit::Label(world, label, Economy::KindName(kind), 20, Engine::UI::TextAnchor::MiddleLeft);
        for (int part = 0; part < Economy::kPartsPerKind; ++part) {
            auto& button = Kit::Button(
                world, column, Economy::PartName(kind, part), {146, 34}, {0, 1},
                {136 + 150.0f * static_cast<float>(part), top}, Kit::Palette::kQuiet,
                On(menu, [kind, part](CustomiseMenu& m) { m.ChoosePart(kind, part); }), 16);
            // The slot is found by the kind's and the part's numeric values, the same pair the
            // button's action passes to ChoosePart.
            auto& slot = menu.partButtons[static_cast<size_t>(kind)][static_cast<size_t>(part)];
            slot.image = button.Object().GetComponent<Engine::UI::Image>();
            slot.caption = button.Object().GetComponentInChildren<Engine::UI::Text>();
        }
        top -= kRow;
    }
}

}  // namespace

CustomiseMenu& CustomiseContents(Engine::World& world, SceneObject& panel,
                                 Economy::VehicleSelect& garage,
                                 const std::vector<Engine::Color>& palette, int vehicles) {
    auto& menu = panel.AddComponent<CustomiseMenu>();
    menu.garage = garage;
    menu.vehicles = vehicles;
    // Both rows are built from this same palette, so each has exactly this many marks.
    menu.paletteSize = static_cast<int>(palette.size());
    SceneObject& colours = Kit::Element(world, panel, "Colours", {480, 200}, {0, 1}, {24, -20});
    menu.bodyMarks = Swatches(world, colours, "Body colour", 0, palette, menu, true);
    // The first row's swatches and marks reach down to -72, so this heading at -84 clears them;
    // the message at -170 clears the second row likewise.
    menu.secondMarks = Swatches(world, colours, "Second colour", -84, palette, menu, false);
    SceneObject& said = Kit::Element(world, colours, "Message", {480, 30}, {0, 1}, {0, -170});
    menu.message =
        &Kit::Label(world, said, "", 18, Engine::UI::TextAnchor::MiddleLeft, Kit::Palette::kGold);
    SceneObject& parts = Kit::Element(world, panel, "Parts", {740, 200}, {1, 1}, {-16, -20});
    PartRows(world, parts, menu);
    return menu;
}

}  // namespace Zelqor::Scenes

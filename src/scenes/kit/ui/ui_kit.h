// Building blocks of the game's screens: canvases, panels, labels, buttons and gauges laid out
// in the 1280 × 720 reference pixels of a scaling canvas (x to the right, y up).
#pragma once

#include <functional>
#include <string>

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace Zelqor::Scenes::Kit {

// The game's colours.
namespace Palette {
inline constexpr Engine::Color kShade{0.06f, 0.08f, 0.12f, 0.78f};
inline constexpr Engine::Color kDim{0, 0, 0, 0.55f};
inline constexpr Engine::Color kGo = Engine::Color::FromBytes(46, 160, 84);
inline constexpr Engine::Color kAction = Engine::Color::FromBytes(38, 110, 200);
inline constexpr Engine::Color kWarn = Engine::Color::FromBytes(214, 120, 30);
inline constexpr Engine::Color kStop = Engine::Color::FromBytes(196, 52, 44);
inline constexpr Engine::Color kGold = Engine::Color::FromBytes(255, 200, 40);
inline constexpr Engine::Color kQuiet = Engine::Color::FromBytes(90, 98, 112);
inline constexpr Engine::Color kText = Engine::Color::White();
}  // namespace Palette

// A root canvas drawn over the 3D view.
Engine::SceneObject& Canvas(Engine::World& world, const std::string& name, int sortingOrder = 0);

// An element pinned at anchor (0..1 of the parent, also its pivot), offset by position.
Engine::SceneObject& Element(Engine::World& world, Engine::SceneObject& parent,
                             const std::string& name, Engine::Vec2 size, Engine::Vec2 anchor,
                             Engine::Vec2 position);

// An element filling its parent.
Engine::SceneObject& Fill(Engine::World& world, Engine::SceneObject& parent,
                          const std::string& name);

// A coloured picture ("panel", "rounded", "circle", ... or plain).
Engine::UI::Image& Picture(Engine::SceneObject& object, Engine::Color color,
                           const std::string& sprite = "panel");

Engine::SceneObject& Panel(Engine::World& world, Engine::SceneObject& parent,
                           const std::string& name, Engine::Vec2 size, Engine::Vec2 anchor,
                           Engine::Vec2 position, Engine::Color color = Palette::kShade);

// A label filling its parent.
Engine::UI::Text& Label(Engine::World& world, Engine::SceneObject& parent, const std::string& text,
                        int fontSize,
                        Engine::UI::TextAnchor alignment = Engine::UI::TextAnchor::MiddleCenter,
                        Engine::Color color = Palette::kText);

// A rounded button with a caption; onClick runs its action.
Engine::UI::Button& Button(Engine::World& world, Engine::SceneObject& parent,
                           const std::string& caption, Engine::Vec2 size, Engine::Vec2 anchor,
                           Engine::Vec2 position, Engine::Color color, std::function<void()> action,
                           int fontSize = 24);

// A picture that says what a control or a gauge is about, drawn in the given colour; it catches
// no pointer, so a press on it is the press of whatever it lies on.
Engine::UI::Image& Icon(Engine::World& world, Engine::SceneObject& parent,
                        const std::string& picture, Engine::Vec2 size, Engine::Vec2 anchor,
                        Engine::Vec2 position, Engine::Color color = Palette::kText);

// A rounded button named name with a picture before its caption, the two centred together; with
// no caption, the picture alone in its middle.
Engine::UI::Button& IconButton(Engine::World& world, Engine::SceneObject& parent,
                               const std::string& name, const std::string& caption,
                               const std::string& picture, Engine::Vec2 size, Engine::Vec2 anchor,
                               Engine::Vec2 position, Engine::Color color,
                               std::function<void()> action, int fontSize = 24);

// A bar that fills from the left: a dark track and the filled image on it, which it returns.
Engine::UI::Image& Gauge(Engine::World& world, Engine::SceneObject& parent, const std::string& name,
                         Engine::Vec2 size, Engine::Vec2 anchor, Engine::Vec2 position,
                         Engine::Color color);

}  // namespace Zelqor::Scenes::Kit

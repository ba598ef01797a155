// Gathers the canvases into the UI draw list, bottom first: images (colour, fill, pictures and
// camera pictures), texts laid out in their rectangles, and the look of buttons by their state
// (hovered lighter, pressed darker, non-interactable greyed and faded).
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/frame_contributor.h"
#include "runtime/render/target_names.h"
#include "runtime/text/text_layout_cache.h"
#include "runtime/ui/pictures.h"

#include "platform/ui/button.h"

namespace Engine::UI {
class Graphic;
class Image;
class Text;
}  // namespace Engine::UI

namespace Engine::Runtime {

// One element as the last frame drew it, for checking a screenshot against the layout.
struct DrawnElement {
    std::string name;
    // Window pixels, y down: the box around what was drawn.
    UiRect bounds;
    Color color;
    // Drawn in its plain colour all over its middle (no picture, camera picture or text), so
    // that a pixel there shows exactly that colour when nothing is drawn over it.
    bool flat = false;
    // What a text element says; empty for images.
    std::string text;
};

// The colour a button's own image is drawn with in each state.
Color ButtonTint(Color color, UI::SelectionState state);

class UiGatherer : public FrameContributor {
  public:
    explicit UiGatherer(const TargetNames& targets) : targets_(targets) {}
    void Contribute(FrameContext& context) override;
    // Every element of the last frame in drawing order, bottom first.
    const std::vector<DrawnElement>& Drawn() const { return drawn_; }
    // Every text of the interface at this many times its size (the player's text size). A text
    // that no longer fits its rectangle shrinks into it as any other, so nothing spills over.
    void SetTextScale(float scale) { textScale_ = scale; }
    // Draws a text whose size has no atlas yet with the nearest one while its own is baked
    // aside (FontCache::AtlasSoon), instead of stalling the frame; off where every frame must
    // come out the same (screenshots, tests).
    void SetBakeAhead(bool on) { bakeAhead_ = on; }

  private:
    void AddImage(FrameContext& context, const UI::Image& image);
    void AddText(FrameContext& context, const UI::Text& text);
    void WarnOnce(const std::string& line);

    const TargetNames& targets_;
    void Record(const UI::Graphic& graphic, const UiDrawList& list, size_t firstVertex, Color color,
                bool flat);

    // The triangles of each image drawn as a rounded box, made anew only when what they depend
    // on changed: its rect, corner, pixel size, colour, placement and the window's height.
    using BoxKey = std::array<float, 22>;
    struct CachedBox {
        const Picture* picture = nullptr;
        BoxKey key{};
        std::vector<UiVertex> vertices;
        bool used = false;
    };
    std::unordered_map<const UI::Image*, CachedBox> boxes_;

    std::set<std::string> warned_;
    std::unique_ptr<TextLayoutCache> layouts_;
    std::vector<DrawnElement> drawn_;
    float textScale_ = 1;
    bool bakeAhead_ = false;
};

}  // namespace Engine::Runtime

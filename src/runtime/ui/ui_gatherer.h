// Gathers the canvases into the UI draw list, bottom first: images (colour, fill, pictures and
// camera pictures), texts laid out in their rectangles, and the look of buttons by their state
// (hovered lighter, pressed darker, non-interactable greyed and faded).
#pragma once

#include <set>
#include <string>

#include "runtime/presenter.h"
#include "runtime/render/target_names.h"
#include "runtime/ui/pictures.h"

#include "platform/ui/button.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Engine::Runtime {

// The colour a button's own image is drawn with in each state.
Color ButtonTint(Color color, UI::SelectionState state);

class UiGatherer : public FrameContributor {
  public:
    explicit UiGatherer(const TargetNames& targets) : targets_(targets) {}
    void Contribute(FrameContext& context) override;

  private:
    void AddImage(FrameContext& context, const UI::Image& image);
    void AddText(FrameContext& context, const UI::Text& text);
    void WarnOnce(const std::string& line);

    const TargetNames& targets_;
    std::set<std::string> warned_;
};

}  // namespace Engine::Runtime

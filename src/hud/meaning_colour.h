// Colours one image of the interface by what it means, in the player's colour scheme: the image
// on the same object takes the scheme's colour for meaning, and follows a change of the setting
// on the next frame. With warnWhileShown set, the image takes warningMeaning while that object
// is shown (the fuel gauge while the low-fuel sign is up).
#pragma once

#include <optional>

#include "hud/guidance_palette.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Engine {
class SceneObject;
}

namespace Zelqor::Hud {

class MeaningColour : public Engine::ComponentOf<MeaningColour, Engine::Behaviour> {
  public:
    Meaning meaning = Meaning::Done;
    Engine::Ref<Engine::SceneObject> warnWhileShown;
    Meaning warningMeaning = Meaning::Danger;

    // The meaning the image shows now.
    Meaning Current() const;
    void OnFrame() override { Apply(); }

  protected:
    void OnEnabled() override { Apply(); }

  private:
    void Apply();
    std::optional<std::pair<ColourScheme, Meaning>> applied_;
};

}  // namespace Zelqor::Hud

// The destination display over a bus's windscreen: the name of the stop the trip being played
// ends at, or, with no trip (in the garage, between trips), the level the player is on. The
// lettering is lit rectangles (dot_font.h) under the board, rebuilt only when the text changes.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"

namespace Engine {
class SceneObject;
}

namespace Zelqor::Game {

class DestinationSign : public Engine::ComponentOf<DestinationSign, Engine::Behaviour> {
  public:
    // The lettering's parent: its origin is the middle of the lit area, which faces along +z.
    Engine::Ref<Engine::SceneObject> board;
    // The lit area, width and height in metres; the text is scaled to fit it.
    Engine::Vec2 area{2, 0.3f};
    std::shared_ptr<Engine::Material> lit;

    // What the display should say now.
    std::string WantedText() const;
    const std::string& Shown() const { return run_.shown; }

    void OnFrame() override;

  private:
    void Letter(const std::string& text);

    struct Running {
        std::string shown;
        bool built = false;
    };
    Engine::NotCloned<Running> run_;
};

}  // namespace Zelqor::Game

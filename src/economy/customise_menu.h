// The garage's customise screen for the vehicle on display: a row of colour swatches for the
// body and one for the second colour, free to pick, and for each kind of part its four parts,
// each captioned with its price until owned. Picking an owned part fits it; picking one not owned
// buys it from the wallet when the balance pays, and otherwise only opens the way to the shop.
// Every choice shows on the bus at once.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "economy/vehicle_parts.h"
#include "economy/vehicle_select.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Zelqor::Economy {

class CustomiseMenu : public Engine::ComponentOf<CustomiseMenu, Engine::Behaviour> {
  public:
    Engine::Ref<VehicleSelect> garage;
    int vehicles = 1;
    int paletteSize = 0;
    struct PartButton {
        Engine::Ref<Engine::UI::Image> image;
        Engine::Ref<Engine::UI::Text> caption;
    };
    std::array<std::array<PartButton, kPartsPerKind>, kPartKinds.size()> partButtons;
    // A mark behind each swatch, on for the chosen colour.
    std::vector<Engine::Ref<Engine::SceneObject>> bodyMarks, secondMarks;
    // Opened when the balance does not pay for a part: the way to the shop.
    Engine::Ref<Engine::SceneObject> shortfall;
    // What the last choice did.
    Engine::Ref<Engine::UI::Text> message;

    void ChooseBody(int place);
    void ChooseSecond(int place);
    void ChoosePart(PartKind kind, int part);
    // Captions, marks and the bus as stored now.
    void Refresh();

    void OnEnabled() override { Refresh(); }

  private:
    int Vehicle() const;
    void Say(const std::string& text);
};

// The caption of a part: its name, with its price while it is not owned.
std::string PartCaption(int vehicle, PartKind kind, int part);

}  // namespace Zelqor::Economy

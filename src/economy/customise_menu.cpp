/*
 * Turns presses on the customise screen into stored choices and redraws the screen from what is
 * stored. Each Choose method writes through the vehicle_parts functions for the vehicle the garage
 * has on display, then calls Refresh, which reads everything back, so the screen keeps no copy of
 * the choices. Refresh ends by having the displayed model's VehicleLook apply the same stored
 * values.
 */
#include "economy/customise_menu.h"

#include "economy/coin_controller.h"
#include "economy/vehicle_look.h"
#include "platform/core/scene_object.h"

namespace Zelqor::Economy {

namespace {

// Fitted, owned, for sale.
const Engine::Color kFitted = Engine::Color::FromBytes(46, 160, 84);
const Engine::Color kOwned = Engine::Color::FromBytes(38, 110, 200);
const Engine::Color kForSale = Engine::Color::FromBytes(90, 98, 112);

}  // namespace

// With the default comma, horn part 3 reads "Triple  1,200 $" until it is owned and "Triple"
// afterwards.
std::string PartCaption(int vehicle, PartKind kind, int part) {
    std::string caption = PartName(kind, part);
    if (!PartOwned(vehicle, kind, part))
        caption += "  " + FormatCoins(PartPrice(kind, part));
    return caption;
}

// Read from the garage on each call, so a choice goes to the vehicle on display at that moment;
// without a garage it is vehicle 0.
int CustomiseMenu::Vehicle() const {
    return garage ? garage->ID : 0;
}

void CustomiseMenu::ChooseBody(int place) {
    SetBodyColour(Vehicle(), place);
    Refresh();
}

void CustomiseMenu::ChooseSecond(int place) {
    SetSecondColour(Vehicle(), place);
    Refresh();
}

void CustomiseMenu::ChoosePart(PartKind kind, int part) {
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    switch (Economy::ChoosePart(Vehicle(), kind, part)) {
        case PartChoice::Bought:
            Say(std::string(PartName(kind, part)) + " bought for " +
                FormatCoins(PartPrice(kind, part)));
            break;
        case PartChoice::TooFewCoins:
            Say("Not enough coins for " + std::string(PartName(kind, part)));
            if (shortfall)
                shortfall->SetActive(true);
            break;
        case PartChoice::Fitted:
            Say(std::string(PartName(kind, part)) + " fitted");
            break;
        // Nothing was stored, so the message keeps its earlier text.
        case PartChoice::Unavailable:
            break;
    }
    Refresh();
}

void CustomiseMenu::Say(const std::string& text) {
    if (message)
        message->text = text;
}

void CustomiseMenu::Refresh() {
    const int vehicle = Vehicle();
    for (PartKind kind : kPartKinds) {
        const int fitted = FittedPart(vehicle, kind);
        for (int part = 0; part < kPartsPerKind; ++part) {
            const PartButton& button =
                partButtons[static_cast<size_t>(kind)][static_cast<size_t>(part)];
            if (button.caption)
                button.caption->text = PartCaption(vehicle, kind, part);
            if (button.image) {
                // Fitted is tested first because a fitted part is also owned. With part 2 fitted
                // and part 1 not bought, the four buttons are owned, for sale, fitted and, if
                // unbought, for sale.
                button.image->color = part == fitted                   ? kFitted
                                      : PartOwned(vehicle, kind, part) ? kOwned
                                                                       : kForSale;
            }
        }
    }
    // These two counts have to match the ones in the model's VehicleLook, or the marks and the bus
    // can show different colours.
    const int body = BodyColour(vehicle, vehicles, paletteSize);
    const int second = SecondColour(vehicle, vehicles, paletteSize);
    for (size_t i = 0; i < bodyMarks.size(); ++i) {
        if (bodyMarks[i])
            bodyMarks[i]->SetActive(static_cast<int>(i) == body);
    }
    for (size_t i = 0; i < secondMarks.size(); ++i) {
        if (secondMarks[i])
            secondMarks[i]->SetActive(static_cast<int>(i) == second);
    }
    // Before the garage has made an instance there is no model to dress, and the menu alone is
    // updated.
    if (Engine::SceneObject* shown = garage ? garage->Shown() : nullptr) {
        if (auto* look = shown->GetComponent<VehicleLook>())
            look->Apply();
    }
}

}  // namespace Zelqor::Economy

// What the garage's customisation sells and stores for each vehicle: four parts of each kind
// (roof, horn, exhaust, guard, wheel rings), of which the first is the one a bus comes with and
// the others cost coins once, and a body colour and a second colour from the garage's palette,
// free to change. Everything is plain and per vehicle (plain_keys.h, "The garage's
// customisation"): what is owned, what is fitted, the colours.
#pragma once

#include <array>

namespace Zelqor::Economy {

enum class PartKind { Roof, Horn, Exhaust, Guard, Ring };
inline constexpr std::array<PartKind, 5> kPartKinds = {
    PartKind::Roof, PartKind::Horn, PartKind::Exhaust, PartKind::Guard, PartKind::Ring};
inline constexpr int kPartsPerKind = 4;

const char* KindName(PartKind kind);
const char* PartName(PartKind kind, int part);
// In coins; the part a bus comes with costs nothing.
int PartPrice(PartKind kind, int part);

bool PartOwned(int vehicle, PartKind kind, int part);
// The fitted part; one stored out of range or not owned reads as the first.
int FittedPart(int vehicle, PartKind kind);

enum class PartChoice {
    Fitted,       // owned already, now fitted
    Bought,       // paid for from the wallet, now owned and fitted
    TooFewCoins,  // nothing changed: the balance does not pay for it
    Unavailable,  // no such part, or no wallet to pay from
};
// Fits the part, buying it first when it is not owned; a purchase is on the disk at once.
PartChoice ChoosePart(int vehicle, PartKind kind, int part);

// Places in a palette of paletteSize colours whose first places are the vehicles' own body
// colours in the garage's order and whose next are their own second colours.
int BodyColour(int vehicle, int vehicles, int paletteSize);
int SecondColour(int vehicle, int vehicles, int paletteSize);
void SetBodyColour(int vehicle, int place);
void SetSecondColour(int vehicle, int place);

}  // namespace Zelqor::Economy

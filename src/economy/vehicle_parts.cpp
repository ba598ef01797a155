/*
 * Keeps each vehicle's parts and colours in the preference store and sells parts against the
 * wallet. Reads go through checks that turn a bad stored value into a usable one: FittedPart falls
 * back to part 0 and PlaceOr to the vehicle's own colour. ChoosePart is the one place that records
 * a part as owned or fitted, and it relies on the same PartOwned test that the readers use.
 */
#include "economy/vehicle_parts.h"

#include "economy/coin_controller.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"

namespace Zelqor::Economy {

namespace PlainKeys = Engine::PlainKeys;
using Engine::NumberedPlainKey;

namespace {

// Indexed by part and shared by all kinds, so part 2 costs 700 whether it is a roof or a horn.
constexpr int kPrices[kPartsPerKind] = {0, 300, 700, 1200};

// The result is indexed by part, then read by vehicle. A new kind without its own case would share
// the ring keys, here and in FittedKey.
const NumberedPlainKey<int>* OwnedKeys(PartKind kind) {
    switch (kind) {
        case PartKind::Roof:
            return PlainKeys::kRoofOwned;
        case PartKind::Horn:
            return PlainKeys::kHornOwned;
        case PartKind::Exhaust:
            return PlainKeys::kExhaustOwned;
        case PartKind::Guard:
            return PlainKeys::kGuardOwned;
        case PartKind::Ring:
            break;
    }
    return PlainKeys::kRingOwned;
}

const NumberedPlainKey<int>& FittedKey(PartKind kind) {
    switch (kind) {
        case PartKind::Roof:
            return PlainKeys::kRoofFitted;
        case PartKind::Horn:
            return PlainKeys::kHornFitted;
        case PartKind::Exhaust:
            return PlainKeys::kExhaustFitted;
        case PartKind::Guard:
            return PlainKeys::kGuardFitted;
        case PartKind::Ring:
            break;
    }
    return PlainKeys::kRingFitted;
}

bool InRange(int part) {
    return part >= 0 && part < kPartsPerKind;
}

// A stored place inside the palette, or the vehicle's own.
int PlaceOr(const NumberedPlainKey<int>& key, int vehicle, int own, int paletteSize) {
    // Presence is tested separately so that a vehicle with no stored colour gets its own, whatever
    // Get gives for a missing key.
    if (!Engine::Prefs::HasKey(key.Name(vehicle)))
        return own < paletteSize ? own : 0;
    const int place = key.Get(vehicle);
    // With 8 colours and own place 2, a stored 5 is used and a stored 9 gives 2; if own is outside
    // the palette too, the result is 0.
    return place >= 0 && place < paletteSize ? place : (own < paletteSize ? own : 0);
}

}  // namespace

const char* KindName(PartKind kind) {
    switch (kind) {
        case PartKind::Roof:
            return "Roof";
        case PartKind::Horn:
            return "Horn";
        case PartKind::Exhaust:
            return "Exhaust";
        case PartKind::Guard:
            return "Guard";
        case PartKind::Ring:
            break;
    }
    return "Wheel rings";
}

const char* PartName(PartKind kind, int part) {
    // Rows follow the order of PartKind, whose value is the row index, so both must be reordered
    // together.
    static constexpr const char* kNames[][kPartsPerKind] = {
        {"Air unit", "Long pod", "Light bar", "Solar"},
        {"Standard", "Twin", "Gold", "Triple"},
        {"Standard", "Chrome", "Twin", "Stack"},
        {"Rubber", "Chrome bar", "Push bar", "Skirt"},
        {"Silver", "Black", "Gold", "Red"},
    };
    return InRange(part) ? kNames[static_cast<int>(kind)][part] : "";
}

int PartPrice(PartKind, int part) {
    return InRange(part) ? kPrices[part] : 0;
}

bool PartOwned(int vehicle, PartKind kind, int part) {
    if (!InRange(part))
        return false;
    // Part 0 is owned without a stored key, so its owned entry is not consulted.
    return part == 0 || OwnedKeys(kind)[part].Get(vehicle) == PlainKeys::kYes;
}

int FittedPart(int vehicle, PartKind kind) {
    const int part = FittedKey(kind).Get(vehicle);
    return InRange(part) && PartOwned(vehicle, kind, part) ? part : 0;
}

PartChoice ChoosePart(int vehicle, PartKind kind, int part) {
    if (!InRange(part))
        return PartChoice::Unavailable;
    // Fitting an owned part comes before the wallet is looked up, so it works in a scene without
    // one.
    if (PartOwned(vehicle, kind, part)) {
        FittedKey(kind).Set(vehicle, part);
        Engine::Prefs::Save();
        return PartChoice::Fitted;
    }
    CoinController* wallet = CoinController::Instance();
    if (!wallet)
        return PartChoice::Unavailable;
    // Exactly the price is enough.
    const int price = PartPrice(kind, part);
    // A balance of 700 buys part 2 and leaves 0, while 699 stops here with nothing written.
    if (wallet->Coins() < price)
        return PartChoice::TooFewCoins;
    // Ownership and fitting are written before GiveCoins, which commits earlier changes along with
    // the new balance. Paying first could store the lower balance without the part.
    OwnedKeys(kind)[part].Set(vehicle, PlainKeys::kYes);
    FittedKey(kind).Set(vehicle, part);
    wallet->GiveCoins(-price);
    Engine::Prefs::Save();
    return PartChoice::Bought;
}

int BodyColour(int vehicle, int, int paletteSize) {
    return PlaceOr(PlainKeys::kTruckColor, vehicle, vehicle, paletteSize);
}

int SecondColour(int vehicle, int vehicles, int paletteSize) {
    // Own second colours follow the body colours: with 5 vehicles, vehicle 2 has place 7, or place
    // 0 if the palette has 7 colours or fewer.
    return PlaceOr(PlainKeys::kSecondColor, vehicle, vehicles + vehicle, paletteSize);
}

// The place is stored unchecked because the palette size is not known here; PlaceOr checks it on
// reading.
void SetBodyColour(int vehicle, int place) {
    PlainKeys::kTruckColor.Set(vehicle, place);
    Engine::Prefs::Save();
}

void SetSecondColour(int vehicle, int place) {
    PlainKeys::kSecondColor.Set(vehicle, place);
    Engine::Prefs::Save();
}

}  // namespace Zelqor::Economy

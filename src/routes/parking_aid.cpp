/*
 * Turns the bus's placement against the end stop's bay into texts, a gauge, a small picture,
 * lights and beeps. OnLateFrame works through a row of conditions and calls Hide at the first that
 * fails; otherwise it measures, stores the reading, writes the panel and lets Beep decide whether
 * a tone is due. The stored reading doubles as the mark that the aid is up: Hide clears it, and
 * its absence on the next successful frame starts the beep timing afresh. Stop and bus are looked
 * up anew each frame, so no pointer to them outlives the call.
 */
#include "routes/parking_aid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/game_controller.h"
#include "game/level.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/plain_keys.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "routes/bus_stop_trigger_item.h"

namespace Zelqor::Routes {
namespace {

using Zelqor::GameState;
using Zelqor::Game::GameController;
using Zelqor::Routes::BusStop;
using Zelqor::Routes::BusStopTriggerItem;
using TriggerType = BusStopTriggerItem::BusStopTriggerType;

// Figures this close to zero are shown as zero, without a side.
constexpr float kCentred = 0.05f;

std::string OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

// The figures say where the bay lies from the bus, the way a driver moves to it: a bus short of
// the bay's centre has it ahead, a bus right of its axis has it to the left.
std::string LengthwaysText(float lengthways) {
    // The limit matches the rounding to one decimal: 0.04 would print as 0.0 and so counts as
    // centred, while -12.4 gives "Bay 12.4 m ahead".
    if (std::fabs(lengthways) < kCentred)
        return "On the mark";
    return "Bay " + OneDecimal(std::fabs(lengthways)) + " m " +
           (lengthways < 0 ? "ahead" : "behind");
}

std::string SidewaysText(float sideways) {
    // The sign is turned round here: a bus 0.6 m right of the axis (+0.6) reads "Bay 0.6 m to the
    // left".
    if (std::fabs(sideways) < kCentred)
        return "In line";
    return "Bay " + OneDecimal(std::fabs(sideways)) + " m to the " +
           (sideways > 0 ? "left" : "right");
}

std::string AngleText(float angle) {
    // Rounding comes before the zero test, so 0.4 reads "Straight" and never "Turned 0°"; -10.4
    // reads "Turned 10° left".
    const long degrees = std::lround(std::fabs(angle));
    if (degrees == 0)
        return "Straight";
    return "Turned " + std::to_string(degrees) + "\u00b0 " + (angle > 0 ? "right" : "left");
}

// The middle of a volume: its collider's centre where it has one, else its object's place.
Engine::Vec3 VolumeCentre(const BusStopTriggerItem& item) {
    const Engine::Transform& t = item.Object().transform;
    // The shape's centre is in the object's local space and has to be brought into world space
    // before centres of different volumes can be averaged.
    if (const auto* collider = item.Object().GetComponent<Engine::Collider>())
        return t.TransformPoint(collider->Shape().center);
    return t.Position();
}

}  // namespace

bool ParkingAidReading::AllTouched() const {
    return std::all_of(touched.begin(), touched.end(), [](bool t) { return t; });
}

bool ParkingAid::SettingOn() {
    return Engine::PlainKeys::kParkingAid.Get() != 0;
}

// Empty entries are skipped and the mean is taken over the volumes found, so a missing side volume
// shifts the centre but does not fail the call. If two items have type Back or Front, the later
// one sets that end of the axis. On false, bay is left as it was.
bool ParkingAid::BayOf(const BusStop& stop, ParkingBay& bay) {
    std::optional<Engine::Vec3> back, front;
    Engine::Vec3 sum;
    int count = 0;
    for (const auto& item : stop.items) {
        if (!item)
            continue;
        const Engine::Vec3 centre = VolumeCentre(*item);
        sum += centre;
        ++count;
        if (item->triggerType == TriggerType::Back)
            back = centre;
        if (item->triggerType == TriggerType::Front)
            front = centre;
    }
    // Past this test count is above zero, so the division below is sound.
    if (!back || !front)
        return false;
    return ParkingBay::Make(sum / static_cast<float>(count), *back, *front, bay);
}

// A source assigned in the scene wins, then one already on this object; a new one is added last.
void ParkingAid::OnCreated() {
    if (!audioSource)
        audioSource = Object().GetComponent<Engine::AudioSource>();
    if (!audioSource)
        audioSource = Object().AddComponent<Engine::AudioSource>();
}

// Clearing the reading here makes the aid beep at once when it is enabled and comes up again.
void ParkingAid::OnDisabled() {
    Hide();
}

const BusStop* ParkingAid::DrivenEndStop() const {
    const GameController* controller = GameController::Instance();
    if (!controller || controller->State() != GameState::Started)
        return nullptr;
    const Game::Level* level = controller->selectedLevel.Get();
    const BusStop* stop = level ? level->end.Get() : nullptr;
    // A stop that is switched off, itself or through a parent, counts as no stop.
    if (!stop || !stop->Object().ActiveInHierarchy())
        return nullptr;
    return stop;
}

void ParkingAid::OnLateFrame() {
    // 1.
    if (!SettingOn()) {
        Hide();
        return;
    }
    // 2.
    const BusStop* stop = DrivenEndStop();
    const Engine::Vehicle::VehicleController* bus = Engine::Vehicle::PlayerVehicle::Current();
    ParkingBay bay;
    if (!stop || !bus || !BayOf(*stop, bay)) {
        Hide();
        return;
    }
    // 3.
    const Engine::Transform& placement = bus->Object().transform;
    ParkingAidReading reading;
    reading.figures = MeasureBay(bay, placement.Position(), placement.Rotation());
    // Leaving here also keeps the closeness gauge within 0 to 1, since Write sees no distance
    // above the range.
    if (reading.figures.distance > kParkingAidRange) {
        Hide();
        return;
    }
    // 4.
    for (int i = 0; i < 6; ++i)
        reading.touched[i] = BusStop::Flag(static_cast<TriggerType>(i));
    // 5.
    const bool justUp = !shown_.reading.has_value();
    shown_.reading = reading;
    Write(reading, bus->handling.size);
    // 6.
    const float interval = BeepInterval(reading.figures.distance, reading.AllTouched());
    if (justUp) {
        // Starting with a full interval makes Beep sound in this same frame, whatever time was
        // left over from an earlier showing.
        shown_.sinceBeep = interval;
    } else {
        shown_.sinceBeep += Time().deltaTime;
    }
    Beep(interval);
}

// Runs every frame while the aid is down, so the panel is switched only if it is still active.
void ParkingAid::Hide() {
    shown_.reading.reset();
    if (panel && panel->ActiveSelf())
        panel->SetActive(false);
}

void ParkingAid::Write(const ParkingAidReading& reading, Engine::Vec3 busSize) {
    if (panel && !panel->ActiveSelf())
        panel->SetActive(true);
    const BayFigures& f = reading.figures;
    if (distanceText)
        distanceText->text = LengthwaysText(f.lengthways);
    if (sidewaysText)
        sidewaysText->text = SidewaysText(f.sideways);
    if (angleText)
        angleText->text = AngleText(f.angle);
    // At 10 m the gauge shows 1 - 10 / 40 = 0.75.
    if (closenessGauge)
        closenessGauge->SetFillAmount(1.0f - f.distance / kParkingAidRange);
    for (size_t i = 0; i < volumeLights.size(); ++i) {
        if (volumeLights[i])
            volumeLights[i]->color = reading.touched[i] ? touchedColor : untouchedColor;
    }
    DrawPicture(f, busSize);
}

// With the default scale and margins, a bus 2.5 m wide and 12 m long is drawn 12.5 by 60 pixels
// and its bay 16.5 by 68.5.
void ParkingAid::DrawPicture(const BayFigures& f, Engine::Vec3 busSize) {
    if (bayPicture) {
        bayPicture->SetSizeDelta(
            {(busSize.x + bayMargin.x) * pictureScale, (busSize.z + bayMargin.y) * pictureScale});
    }
    if (!busPicture)
        return;
    busPicture->SetSizeDelta({busSize.x * pictureScale, busSize.z * pictureScale});
    // Each direction is limited by itself: 2 m right and 12 m short gives (10, -60), drawn at (10,
    // -40) by default, so the sideways offset stays true while the bus is far back.
    busPicture->SetAnchoredPosition(
        {std::clamp(f.sideways * pictureScale, -pictureReach.x, pictureReach.x),
         std::clamp(f.lengthways * pictureScale, -pictureReach.y, pictureReach.y)});
    // Turned right is clockwise seen from above, against the picture's positive turn.
    busPicture->Object().transform.SetLocalRotation(Engine::Quat::Euler(0, 0, -f.angle));
}

// The interval must be above zero for the remainder below; BeepInterval gives at least
// kSteadyBeep.
void ParkingAid::Beep(float interval) {
    if (shown_.sinceBeep < interval)
        return;
    // A long frame (or the interval shrinking at once) gives one beep, not a burst.
    shown_.sinceBeep = std::fmod(shown_.sinceBeep, interval);
    // The rumble below does not depend on this test: with the source missing or disabled, the
    // gamepad still shakes.
    if (audioSource && audioSource->IsActiveAndEnabled())
        audioSource->PlayOneShot(beepClip, beepVolume);
    // The last beeps, in the last few metres and once the bus touches all six volumes, are
    // felt as well on a gamepad.
    if (shown_.reading &&
        (shown_.reading->AllTouched() || shown_.reading->figures.distance <= kLastBeepsDistance))
        GetWorld().Input().RequestRumble(kLastBeepsRumble, kLastBeepsRumbleSeconds);
}

}  // namespace Zelqor::Routes

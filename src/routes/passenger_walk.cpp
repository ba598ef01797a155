/*
 * Walks a stop's figures between their standing places and a bus door while the stop's countdown
 * runs: towards the front door at a Start stop, out of the exit door at others. OnFrame finds the
 * figures and the door, calls SetOff once, and from then on lets Walk place everyone from the time
 * elapsed. When the countdown ends or the component is disabled, PutBack restores the figures. The
 * run's state is shared by these steps, and those that read the stop's type rely on OnFrame having
 * checked the stop.
 */
#include "routes/passenger_walk.h"

#include <algorithm>
#include <cmath>

#include "game/bus_doors.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/animation.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Routes {

using Engine::Vec3;

namespace {

constexpr const char* kWalkClip = "walk";
// The passengers come to the doors over the pavement from beside the bus, not through its side.
constexpr float kKerbStep = 0.9f;

}  // namespace

void PassengerWalk::OnFrame() {
    // The order matters: figures are first looked up while a countdown runs, and a missing stop
    // ends the test before it is used.
    const bool holding = stop && stop->CountdownRunning() && FindFigures();
    if (!holding) {
        if (run_.moving)
            PutBack();
        return;
    }
    if (!run_.moving) {
        // Without a door nothing has started yet, so the search is repeated next frame.
        if (!FindDoor())
            return;
        SetOff();
    }
    Walk(Time().time - run_.started);
}

void PassengerWalk::OnDisabled() {
    if (run_.moving)
        PutBack();
}

bool PassengerWalk::FindFigures() {
    // The list is kept for later countdowns. Collecting it again during a walk would take a point
    // on the way for a figure's home.
    if (!run_.figures.empty())
        return true;
    for (Engine::Animation* figure : Object().GetComponentsInChildren<Engine::Animation>()) {
        run_.figures.push_back({&figure->Object(), figure->Object().transform.Position(),
                                figure->Object().transform.Rotation(), ""});
    }
    return !run_.figures.empty();
}

bool PassengerWalk::FindDoor() {
    const auto* bus = Engine::Vehicle::PlayerVehicle::Current();
    const auto* doors = bus ? bus->Object().GetComponent<Game::BusDoors>() : nullptr;
    if (!doors)
        return false;
    const bool boarding = stop->type == BusStop::BusStopType::Start;
    const Engine::SceneObject* way =
        boarding ? doors->frontDoorway.Get() : doors->exitDoorway.Get();
    if (!way)
        return false;
    // Taken once per run in world space; the path does not follow a bus that moves afterwards.
    run_.door = way->transform.Position();
    // A step further out from the bus's side.
    const Vec3 out = way->transform.Position() - bus->Object().transform.Position();
    Vec3 side{out.x, 0, out.z};
    const Vec3 forward = bus->Object().transform.Forward();
    // Removing the part along the bus leaves a step straight out from its side: with the bus
    // facing +z, an offset of (1.2, 0, 3) becomes (1.2, 0, 0). A doorway on the centre line has no
    // side, and the kerb point is then the door itself.
    side = side - forward * Vec3::Dot(side, forward);
    run_.kerb = run_.door + (side.Length() > 0.01f ? side.Normalized() * kKerbStep : Vec3{});
    return true;
}

void PassengerWalk::SetOff() {
    run_.moving = true;
    run_.started = Time().time;
    // With 10 s left and 2 s to spare the walks get 8 s; the lower bound keeps the length positive
    // when the countdown is nearly over.
    run_.length = std::max(0.5f, stop->CountdownSecondsLeft() - spareSeconds);
    for (Figure& figure : run_.figures) {
        auto* animation =
            figure.object ? figure.object->GetComponent<Engine::Animation>() : nullptr;
        // The current clip has to be noted before the walk clip replaces it, as it is what the
        // figure returns to.
        const Engine::AnimationClip* clip = animation ? animation->CurrentClip() : nullptr;
        figure.clip = clip ? clip->name : "";
        if (animation && animation->GetClip(kWalkClip))
            animation->Play(kWalkClip);
    }
}

Vec3 PassengerWalk::Along(const Figure& figure, float t) const {
    const bool boarding = stop->type == BusStop::BusStopType::Start;
    const Vec3 from = boarding ? figure.home : run_.door;
    const Vec3 to = boarding ? run_.door : figure.home;
    const Vec3 via = run_.kerb;
    const float first = Vec3::Distance(from, via), second = Vec3::Distance(via, to);
    const float total = std::max(first + second, 0.01f);
    // t is a share of the whole path, not of one leg: with legs of 9 m and 1 m, t = 0.95 gives 9.5
    // m, halfway along the second leg. The tests for zero length avoid dividing by zero when two
    // points coincide.
    const float d = t * total;
    if (d <= first)
        return Vec3::Lerp(from, via, first > 0 ? d / first : 1);
    return Vec3::Lerp(via, to, second > 0 ? (d - first) / second : 1);
}

void PassengerWalk::Walk(float elapsed) {
    const bool boarding = stop->type == BusStop::BusStopType::Start;
    // At least one, since OnFrame does not get here without figures; the gap divides by it.
    const int count = static_cast<int>(run_.figures.size());
    // Everyone's walk ends inside the countdown: the later ones set off sooner if need be.
    const float gap = std::min(stagger, run_.length * 0.5f / static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        Figure& figure = run_.figures[static_cast<size_t>(i)];
        if (!figure.object)
            continue;
        // For 8 s, ten figures and a stagger of 1 s the gap is 0.4 s and the last starts at 3.6 s,
        // so more than half the length remains.
        const float start = gap * static_cast<float>(i);
        const float distance =
            Vec3::Distance(figure.home, run_.kerb) + Vec3::Distance(run_.kerb, run_.door);
        const float time = std::max(0.1f, run_.length - start);
        // A walk takes its natural time at walkSpeed unless that is too long; 12 m at 1.5 m/s
        // needs 8 s, but with 4.4 s left the figure hurries.
        const float duration = std::min(time, std::max(distance / walkSpeed, 0.1f));
        const float t = std::clamp((elapsed - start) / duration, 0.0f, 1.0f);
        // Boarding, a passenger is gone once through the door; arriving, not yet out of it.
        const bool inside = boarding ? t >= 1 : elapsed < start;
        figure.object->SetActive(!inside);
        if (inside)
            continue;
        const Vec3 here = Along(figure, t);
        // A point slightly further on gives the facing. At the end of the path both points are the
        // same, and PlaceAt keeps the last facing.
        const Vec3 ahead = Along(figure, std::min(1.0f, t + 0.02f));
        PlaceAt(figure, here, ahead - here);
        if (!boarding && t >= 1) {
            auto* animation = figure.object->GetComponent<Engine::Animation>();
            // Asking whether the walk clip still plays keeps the old clip from being requested
            // again once it has taken over.
            if (animation && animation->IsPlaying(kWalkClip) && !figure.clip.empty())
                animation->Play(figure.clip);
        }
    }
}

void PassengerWalk::PlaceAt(Figure& figure, Vec3 position, Vec3 heading) {
    figure.object->transform.SetPosition(position);
    heading.y = 0;
    if (heading.Length() > 0.001f) {
        const float yaw = std::atan2(heading.x, heading.z) * Engine::kRadToDeg;
        figure.object->transform.SetRotation(Engine::Quat::Euler(0, yaw, 0));
    }
}

// Works from the stored run alone, so it can be called when the stop is gone. Boarded figures were
// switched off and have to be switched on again here.
void PassengerWalk::PutBack() {
    run_.moving = false;
    for (Figure& figure : run_.figures) {
        if (!figure.object)
            continue;
        figure.object->SetActive(true);
        figure.object->transform.SetPositionAndRotation(figure.home, figure.homeRotation);
        auto* animation = figure.object->GetComponent<Engine::Animation>();
        if (animation && animation->IsPlaying(kWalkClip) && !figure.clip.empty())
            animation->Play(figure.clip);
    }
}

}  // namespace Zelqor::Routes

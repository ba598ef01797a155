// The infinite mode of the game controller: trips from stop place to stop place, offered at
// every place but the one where the last trip ended, chosen by parking at an offered start stop,
// previewed, and played like a level.
#include <algorithm>

#include "game/game_controller.h"
#include "game/level.h"
#include "game/vehicle_placement.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Game {

using Engine::SceneObject;
using Engine::Vehicle::PlayerVehicle;
using Engine::Vehicle::VehicleController;

namespace {

void Show(Zelqor::Routes::BusStop* stop, bool shown) {
    if (stop)
        stop->Object().SetActive(shown);
}

void Show(Zelqor::Routes::WaypointsContainer* path, bool shown) {
    if (path)
        path->Object().SetActive(shown);
}

void ShowStartIcon(Zelqor::Routes::BusStop* stop, bool shown) {
    if (stop && stop->startIcon)
        stop->startIcon->SetActive(shown);
}

// The trip played least often since the scene was loaded; among equal counts the earliest.
Game::Level* LeastPlayed(const std::vector<Engine::Ref<Game::Level>>& trips) {
    Game::Level* chosen = nullptr;
    for (const auto& trip : trips) {
        if (trip && (!chosen || trip->PlayedCount() < chosen->PlayedCount()))
            chosen = trip.Get();
    }
    return chosen;
}

}  // namespace

void GameController::PlayInfiniteMode() {
    // 1.
    SetMode(GameMode::Infinite);
    // 2.
    SetState(GameState::Starting);

    // 3. An existing vehicle stays where it is.
    SceneObject* vehicleObject = GetWorld().FindWithTag("Player");
    if (!vehicleObject)
        vehicleObject = CreateVehicle(defaultSpawnPoint.Get());

    // 4. A vehicle frozen by a time-out is released too, so that it can drive to the next trip.
    VehicleController* vehicle =
        vehicleObject ? vehicleObject->GetComponent<VehicleController>() : nullptr;
    if (!vehicle)
        vehicle = PlayerVehicle::Current();
    if (vehicle) {
        SetKinematic(vehicle->Object(), false);
        vehicle->controlEnabled = true;
        vehicle->TurnEngineOnImmediate();
    }

    // 5.
    for (const auto& level : levels) {
        if (!level)
            continue;
        level->Object().SetActive(false);
        Show(level->path.Get(), false);
        Show(level->start.Get(), false);
        Show(level->end.Get(), false);
    }

    // 6.
    for (const auto& place : stopContainers) {
        for (Zelqor::Routes::BusStop* stop : Game::FirstTwoStops(place)) {
            stop->Reset();
            Show(stop, false);
        }
    }

    // 7. No offer from the place where the last trip ended.
    for (size_t j = 0; j < stopContainers.size(); ++j) {
        const auto& trips = stopContainers[j].infiniteLevels;
        for (const auto& trip : trips) {
            if (trip)
                trip->Object().SetActive(false);
        }
        const int excluded =
            selectedLevel && selectedLevel->end ? selectedLevel->end->ContainerIndex() : -1;
        if (static_cast<int>(j) == excluded)
            continue;
        if (Game::Level* offer = LeastPlayed(trips)) {
            offer->Object().SetActive(true);
            // In infinite mode this shows only the start stop, with its start icon.
            offer->Setup();
        }
    }
}

void GameController::ShowInfiniteLevel(bool enabled) {
    Game::Level* trip = selectedLevel.Get();
    // 1.
    if (trip)
        Show(trip->path.Get(), enabled);
    // 2. While the preview is open it shows the chosen route without the other offers.
    for (const auto& place : stopContainers) {
        for (Zelqor::Routes::BusStop* stop : Game::FirstTwoStops(place))
            ShowStartIcon(stop, !enabled);
    }
    // 3.
    if (enabled)
        return;
    // 4.1 Closed without playing: drive on.
    if (VehicleController* vehicle = PlayerVehicle::Current()) {
        vehicle->controlEnabled = true;
        SetKinematic(vehicle->Object(), false);
        vehicle->TurnEngineOn();
    }
    // 4.2-3 The vehicle stands on the start stop; it cannot choose the trip again until the
    // stop is back.
    if (trip && trip->start) {
        Show(trip->start.Get(), false);
        StartRoutine(ReturnStartStop(trip->start));
    }
}

Engine::Routine GameController::ReturnStartStop(Engine::Ref<Zelqor::Routes::BusStop> stop) {
    co_await Engine::Wait::Seconds(5.0f);
    if (stop) {
        Show(stop.Get(), true);
        stop->Reset();
    }
}

void GameController::PlayInifiniteLevel() {
    Game::Level* trip = selectedLevel.Get();
    // 1.
    SetState(GameState::Started);

    // 2.
    for (const auto& level : levels) {
        if (level)
            level->Object().SetActive(false);
    }

    // 3. The stops' countdowns and returns stop before the trip's own countdown starts.
    for (const auto& place : stopContainers) {
        for (Zelqor::Routes::BusStop* stop : Game::FirstTwoStops(place)) {
            stop->Reset();
            Show(stop, false);
        }
        for (const auto& other : place.infiniteLevels) {
            if (!other)
                continue;
            if (other->start)
                other->start->StopAllRoutines();
            if (other->end)
                other->end->StopAllRoutines();
            Show(other->start.Get(), false);
            ShowStartIcon(other->start.Get(), false);
        }
    }

    if (!trip) {
        Engine::Log::Error("'" + Object().Name() +
                           "' was asked to play an infinite trip, but none is selected");
        return;
    }

    // 4.
    VehicleController* vehicle = PlayerVehicle::Current();
    if (vehicle) {
        PlaceAt(vehicle->Object(), trip->spawnPoint.Get());
        SetKinematic(vehicle->Object(), false);
        vehicle->controlEnabled = true;
        vehicle->TurnEngineOnImmediate();
    }

    // 5.
    trip->Object().SetActive(true);
    Show(trip->path.Get(), true);

    // 6.
    if (Zelqor::Routes::BusStop* end = trip->end.Get()) {
        end->SetLevel(trip);
        end->type = Zelqor::Routes::BusStop::BusStopType::End;
        Show(end, true);
    }

    // 7. No start icon, since the trip has started.
    if (Zelqor::Routes::BusStop* start = trip->start.Get()) {
        Show(start, true);
        start->PlayInfinite();
    }

    // 8.
    trip->SetPlayedCount(trip->PlayedCount() + 1);

    // 9. Held until the boarding countdown has run.
    timeLimit = false;
    if (vehicle) {
        vehicle->controlEnabled = false;
        SetKinematic(vehicle->Object(), false);
    }

    // 10.
    if (trip->start)
        trip->start->Animate(true, BoardingCallback(vehicle));

    // 11.
    minutes = trip->minutes;
    seconds = trip->seconds;
}

}  // namespace Zelqor::Game

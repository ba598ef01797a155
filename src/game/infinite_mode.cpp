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

// The vehicle can be driven at once, engine running, whatever held it.
void DriveFreely(VehicleController* vehicle) {
    if (!vehicle)
        return;
    SetKinematic(vehicle->Object(), false);
    vehicle->controlEnabled = true;
    vehicle->TurnEngineOnImmediate();
}

// The trip's stops stop their countdowns, and its start stop is hidden with its icon.
void StopTrip(Game::Level* trip) {
    if (!trip)
        return;
    if (trip->start)
        trip->start->StopAllRoutines();
    if (trip->end)
        trip->end->StopAllRoutines();
    Show(trip->start.Get(), false);
    ShowStartIcon(trip->start.Get(), false);
}

}  // namespace

void GameController::PlayInfiniteMode() {
    SetMode(GameMode::Infinite);
    SetState(GameState::Starting);
    // A vehicle frozen by a time-out is released too, so that it can drive to the next trip.
    DriveFreely(FindOrCreateRoamingVehicle());
    HideLevelsAndTheirRoutes();
    HideAllStops();
    OfferTrips();
}

VehicleController* GameController::FindOrCreateRoamingVehicle() {
    // An existing vehicle stays where it is.
    SceneObject* vehicleObject = GetWorld().FindWithTag("Player");
    if (!vehicleObject)
        vehicleObject = CreateVehicle(defaultSpawnPoint.Get());
    VehicleController* vehicle =
        vehicleObject ? vehicleObject->GetComponent<VehicleController>() : nullptr;
    if (!vehicle)
        vehicle = PlayerVehicle::Current();
    return vehicle;
}

void GameController::HideLevelsAndTheirRoutes() {
    for (const auto& level : levels) {
        if (!level)
            continue;
        level->Object().SetActive(false);
        Show(level->path.Get(), false);
        Show(level->start.Get(), false);
        Show(level->end.Get(), false);
    }
}

void GameController::OfferTrips() {
    // No offer from the place where the last trip ended.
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
    if (trip)
        Show(trip->path.Get(), enabled);
    // While the preview is open it shows the chosen route without the other offers.
    for (const auto& place : stopContainers) {
        for (Zelqor::Routes::BusStop* stop : Game::FirstTwoStops(place))
            ShowStartIcon(stop, !enabled);
    }
    if (!enabled)
        DriveOnWithoutTrip(trip);
}

void GameController::DriveOnWithoutTrip(Game::Level* trip) {
    if (VehicleController* vehicle = PlayerVehicle::Current()) {
        vehicle->controlEnabled = true;
        SetKinematic(vehicle->Object(), false);
        vehicle->TurnEngineOn();
    }
    // The vehicle stands on the start stop; it cannot choose the trip again until the stop is
    // back.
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
    SetState(GameState::Started);
    for (const auto& level : levels) {
        if (level)
            level->Object().SetActive(false);
    }
    StopEveryTrip();
    if (!trip) {
        Engine::Log::Error("'" + Object().Name() +
                           "' was asked to play an infinite trip, but none is selected");
        return;
    }
    VehicleController* vehicle = PlayerVehicle::Current();
    if (vehicle)
        PlaceAt(vehicle->Object(), trip->spawnPoint.Get());
    DriveFreely(vehicle);
    ShowTrip(*trip);
    trip->SetPlayedCount(trip->PlayedCount() + 1);
    HoldForBoarding(vehicle);
    StartBoarding(*trip, vehicle);
    minutes = trip->minutes;
    seconds = trip->seconds;
}

void GameController::StopEveryTrip() {
    // The stops' countdowns and returns stop before the trip's own countdown starts.
    for (const auto& place : stopContainers) {
        HideStops(place);
        for (const auto& other : place.infiniteLevels)
            StopTrip(other.Get());
    }
}

void GameController::ShowTrip(Game::Level& trip) {
    trip.Object().SetActive(true);
    Show(trip.path.Get(), true);
    if (Zelqor::Routes::BusStop* end = trip.end.Get()) {
        end->SetLevel(&trip);
        end->type = Zelqor::Routes::BusStop::BusStopType::End;
        Show(end, true);
    }
    // Without its start icon, since the trip has started.
    if (Zelqor::Routes::BusStop* start = trip.start.Get()) {
        Show(start, true);
        start->PlayInfinite();
    }
}

}  // namespace Zelqor::Game

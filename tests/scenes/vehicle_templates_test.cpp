// The game's vehicles as the town drives them: from the driver's seat the cab is in the picture
// and the glass is out of it; from outside the opposite.
#include "scenes/kit/vehicles/vehicle_templates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/kit/data/game_data_loader.h"

namespace {

using Engine::SceneObject;
using Engine::Vec3;
using Engine::Vehicle::VehicleCamera;
using Engine::Vehicle::VehicleCameraMode;

// Degrees below the line of sight at which a point in the vehicle's frame is seen from eye.
float BelowSight(const Engine::Vehicle::CameraPlacement& view, Vec3 point) {
    const Vec3 sight = (view.lookAt - view.position).Normalized();
    const Vec3 to = (point - view.position).Normalized();
    const float sightPitch = std::asin(sight.y);
    const float pointPitch = std::asin(to.y);
    return (sightPitch - pointPitch) * Engine::kRadToDeg;
}

TEST(VehicleTemplates, FromTheDriversSeatTheCabIsInThePictureAndTheGlassIsNot) {
    const auto data = Zelqor::Scenes::LoadGameData(Zelqor::Scenes::DefaultAssetsFolder());
    for (const auto& vehicle : data.vehicles) {
        SCOPED_TRACE(vehicle.name);
        Engine::World world;
        SceneObject& camera = world.CreateObject("Driving camera");
        VehicleCamera* follow = nullptr;
        SceneObject* bus = nullptr;
        world.Build([&] {
            follow = &camera.AddComponent<VehicleCamera>();
            follow->placements[static_cast<int>(VehicleCameraMode::FPS)] =
                Zelqor::Scenes::DriverSeatView(vehicle);
            bus = &world.Instantiate(Zelqor::Scenes::BuildDrivingTemplate(world, vehicle));
        });
        world.Step(0.02f);
        const auto view = follow->placements[static_cast<int>(VehicleCameraMode::FPS)];
        // The eye is inside the body.
        EXPECT_LT(std::fabs(view.position.x), vehicle.size.x / 2);
        EXPECT_LT(view.position.y, vehicle.size.y);
        EXPECT_LT(view.position.z, vehicle.size.z / 2);
        EXPECT_GT(view.position.z, 0.0f);

        SceneObject* cab = bus->FindChild("Cab");
        ASSERT_NE(cab, nullptr);
        EXPECT_FALSE(cab->ActiveSelf()) << "the chase view shows the closed body";
        follow->SetMode(VehicleCameraMode::FPS);
        world.Step(0.02f);
        EXPECT_TRUE(cab->ActiveSelf());
        for (const char* glass : {"Windows", "Windscreen", "Rear window"})
            EXPECT_FALSE(bus->FindChild(glass)->ActiveSelf()) << glass;
        // The wheel and the dashboard lie ahead of the eye, the wheel within the lower half
        // of the picture.
        for (const char* part : {"Steering wheel", "Dashboard", "Header"}) {
            SCOPED_TRACE(part);
            const SceneObject* object = cab->FindChild(part);
            ASSERT_NE(object, nullptr);
            EXPECT_GT(object->transform.LocalPosition().z, view.position.z);
        }
        const float wheel =
            BelowSight(view, cab->FindChild("Steering wheel")->transform.LocalPosition());
        EXPECT_GT(wheel, 0.0f);
        EXPECT_LT(wheel, view.fieldOfView / 2);

        follow->SetMode(VehicleCameraMode::TPS);
        world.Step(0.02f);
        EXPECT_FALSE(cab->ActiveSelf());
        EXPECT_TRUE(bus->FindChild("Windscreen")->ActiveSelf());
        Engine::Vehicle::PlayerVehicle::Set(nullptr);
    }
}

}  // namespace

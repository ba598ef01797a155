// The six parking volumes of a stop, in the real physics, with each vehicle of the game as the
// vehicle package builds it (held still). Centred in the bay, nose to the front, it touches all
// six; 0.6 m off sideways or 1.5 m off lengthways it does not.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_builder.h"
#include "scenes/kit/data/game_data_loader.h"
#include "scenes/kit/town/parking_layout.h"
#include "scenes/kit/vehicles/vehicle_templates.h"

namespace {

using Engine::Vec3;

// Records which volumes report a counted contact, as the stop's trigger items count them.
class VolumeProbe : public Engine::ComponentOf<VolumeProbe> {
  public:
    int type = 0;
    std::set<int>* touched = nullptr;
    void OnTriggerStay(Engine::Collider& other) override {
        const bool side = type != 0 && type != 3;
        if ((side && other.CompareTag("Player")) || (type == 0 && other.CompareTag("Back")) ||
            (type == 3 && other.CompareTag("Front")))
            touched->insert(type);
    }
};

std::set<int> Touched(const Zelqor::Scenes::VehicleData& vehicle, Vec3 offset) {
    Engine::World world;
    world.AddModule<Engine::PhysicsWorld>(world);
    world.Time().fixedDeltaTime = 0.02f;
    std::set<int> touched;
    world.Build([&] {
        // The stop, turned so that its frame is not the world's.
        Engine::SceneObject& stop = world.CreateObject("Stop");
        stop.transform.SetPositionAndRotation({40, 0, -12}, Engine::Quat::Euler(0, 90, 0));
        for (const auto& volume : Zelqor::Scenes::ParkingVolumes(vehicle.size)) {
            Engine::SceneObject& item = world.CreateObject("Volume", &stop);
            item.transform.SetLocalPosition(volume.center);
            auto& box = item.AddComponent<Engine::BoxCollider>();
            box.isTrigger = true;
            box.size = volume.size;
            auto& probe = item.AddComponent<VolumeProbe>();
            probe.type = volume.triggerType;
            probe.touched = &touched;
        }
        // The vehicle: offset in the stop's frame (x sideways, z lengthways).
        Engine::SceneObject& bus =
            Engine::Vehicle::CreateVehicle(world, Zelqor::Scenes::HandlingOf(vehicle));
        bus.transform.SetPositionAndRotation(stop.transform.Rotation() * offset + Vec3{40, 0, -12},
                                             stop.transform.Rotation());
        bus.GetComponent<Engine::Rigidbody>()->SetKinematic(true);
    });
    for (int i = 0; i < 3; ++i)
        world.Step(0.02f);
    return touched;
}

TEST(ParkingLayout, ACentredVehicleTouchesAllSixAndAnOffsetOneDoesNot) {
    const auto data = Zelqor::Scenes::LoadGameData(Zelqor::Scenes::DefaultAssetsFolder());
    struct Case {
        const char* name;
        Vec3 offset;
        bool parked;
    };
    const Case cases[] = {
        {"centred", {0, 0, 0}, true},
        {"a little off both ways", {0.25f, 0, -0.6f}, true},
        {"0.6 m to the right", {0.6f, 0, 0}, false},
        {"0.6 m to the left", {-0.6f, 0, 0}, false},
        {"1.5 m forward", {0, 0, 1.5f}, false},
        {"1.5 m back", {0, 0, -1.5f}, false},
    };
    for (const auto& vehicle : data.vehicles) {
        for (const Case& c : cases) {
            const auto touched = Touched(vehicle, c.offset);
            EXPECT_EQ(touched.size() == 6, c.parked)
                << vehicle.name << ", " << c.name << ": " << touched.size() << " volumes";
        }
    }
}

}  // namespace

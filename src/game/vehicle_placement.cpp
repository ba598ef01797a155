/*
 * Both helpers keep no state and test for the missing point or body themselves, so a caller may
 * pass a null point or an object without a Rigidbody unchecked.
 */
#include "game/vehicle_placement.h"

#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

namespace Zelqor::Game {

void PlaceAt(Engine::SceneObject& object, const Engine::SceneObject* point) {
    if (point)
        object.transform.SetPositionAndRotation(point->transform.Position(),
                                                point->transform.Rotation());
}

void SetKinematic(Engine::SceneObject& object, bool kinematic) {
    if (auto* body = object.GetComponent<Engine::Rigidbody>())
        body->SetKinematic(kinematic);
}

}  // namespace Zelqor::Game

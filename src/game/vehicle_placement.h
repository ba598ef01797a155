// Small operations of the level flow on the vehicle object: placing it at a spawn point and
// freezing or releasing its physics body.
#pragma once

namespace Engine {
class SceneObject;
}

namespace Zelqor::Game {

// Moves object to point's world position and rotation; without a point nothing moves.
void PlaceAt(Engine::SceneObject& object, const Engine::SceneObject* point);
// A kinematic body stands still where it is put; nothing happens without a body.
void SetKinematic(Engine::SceneObject& object, bool kinematic);

}  // namespace Zelqor::Game

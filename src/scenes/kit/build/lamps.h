// Lamps on anything that drives: a lens that is dim while off and glows while on. A lamp is an
// ordinary shape drawn with its look's off material; whoever switches it (Game::LampGroup) swaps
// the renderer's shared material for the look's on material, so lamps of one look share two
// materials however many there are.
#pragma once

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace Zelqor::Scenes {

struct LampLook {
    std::shared_ptr<Engine::Material> off, on;
};

// A lens of colour: lit by the sun and darker while off, glowing at full colour while on.
LampLook LampOf(const std::string& name, Engine::Color color);

// The lamp colours of road vehicles.
struct RoadLamps {
    LampLook head = LampOf("Head light", Engine::Color::FromBytes(255, 248, 215));
    LampLook brake = LampOf("Brake light", Engine::Color::FromBytes(255, 30, 25));
    LampLook tail = LampOf("Tail light", Engine::Color::FromBytes(190, 25, 20));
    LampLook reverse = LampOf("Reverse light", Engine::Color::FromBytes(245, 245, 245));
    LampLook indicator = LampOf("Indicator", Engine::Color::FromBytes(255, 150, 20));
    LampLook interior = LampOf("Interior light", Engine::Color::FromBytes(255, 240, 200));
};

Engine::MeshRenderer& Lamp(Engine::World& world, const std::string& name,
                           Engine::SceneObject* parent, Engine::Mesh mesh, Engine::Vec3 position,
                           const LampLook& look);

}  // namespace Zelqor::Scenes

// Small helpers for building scene content from primitive meshes.
#pragma once

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace Zelqor::Scenes {

// An object under parent at a local position and heading, drawn with mesh and material.
Engine::SceneObject& Shape(Engine::World& world, const std::string& name,
                           Engine::SceneObject* parent, Engine::Mesh mesh, Engine::Vec3 position,
                           const std::shared_ptr<Engine::Material>& material, float yaw = 0);

// A material that glows at its colour regardless of light: markers that must read on the map.
std::shared_ptr<Engine::Material> Glowing(std::string name, Engine::Color color);

// An object placed on the ground at (x, z) facing yaw (degrees, 0 north).
Engine::SceneObject& Placed(Engine::World& world, const std::string& name,
                            Engine::SceneObject* parent, Engine::Vec3 position, float yaw);

}  // namespace Zelqor::Scenes

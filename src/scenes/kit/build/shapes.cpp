/*
 * Builds scene objects in layers: Placed makes the bare object, Shape adds a mesh renderer to it,
 * and Glowing makes a material that can be handed to Shape.
 */
#include "scenes/kit/build/shapes.h"

#include "platform/render/mesh_renderer.h"

namespace Zelqor::Scenes {

Engine::SceneObject& Placed(Engine::World& world, const std::string& name,
                            Engine::SceneObject* parent, Engine::Vec3 position, float yaw) {
    Engine::SceneObject& object = world.CreateObject(name, parent);
    object.transform.SetLocalPosition(position);
    // The turn is about the y axis alone; at exactly 0 the object keeps the rotation it was
    // created with.
    if (yaw != 0)
        object.transform.SetLocalRotation(Engine::Quat::Euler(0, yaw, 0));
    return object;
}

Engine::SceneObject& Shape(Engine::World& world, const std::string& name,
                           Engine::SceneObject* parent, Engine::Mesh mesh, Engine::Vec3 position,
                           const std::shared_ptr<Engine::Material>& material, float yaw) {
    Engine::SceneObject& object = Placed(world, name, parent, position, yaw);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.mesh = mesh;
    // The caller and the renderer are handed the same material, so one material can serve many
    // shapes.
    renderer.SetSharedMaterial(material);
    return object;
}

std::shared_ptr<Engine::Material> Glowing(std::string name, Engine::Color color) {
    auto material = Engine::Material::Create(std::move(name), color);
    material->unlit = true;
    return material;
}

}  // namespace Zelqor::Scenes

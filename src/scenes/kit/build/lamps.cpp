#include "scenes/kit/build/lamps.h"

#include "scenes/kit/build/shapes.h"

namespace Zelqor::Scenes {

LampLook LampOf(const std::string& name, Engine::Color color) {
    // Off, a lens still shows its colour in daylight, but clearly not lit.
    const Engine::Color dim{color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1};
    return {Engine::Material::Create(name + " (off)", dim), Glowing(name, color)};
}

Engine::MeshRenderer& Lamp(Engine::World& world, const std::string& name,
                           Engine::SceneObject* parent, Engine::Mesh mesh, Engine::Vec3 position,
                           const LampLook& look) {
    return *Shape(world, name, parent, mesh, position, look.off)
                .GetComponent<Engine::MeshRenderer>();
}

}  // namespace Zelqor::Scenes

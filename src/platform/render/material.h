// Materials: how a surface looks. A material is shared by every renderer that holds it, so a
// change to it shows on all of them at once; a renderer that needs to look different alone asks
// for a private copy (MeshRenderer::GetMaterial).
#pragma once

#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace Engine {

class Material {
  public:
    explicit Material(std::string name = "Material", Color color = Color::White())
        : name(std::move(name)), color(color) {}

    static std::shared_ptr<Material> Create(std::string name, Color color = Color::White()) {
        return std::make_shared<Material>(std::move(name), color);
    }

    std::string name;
    // Multiplies the lit surface colour; alpha below 1 draws the surface translucent.
    Color color;
    // Glows at this colour regardless of light (route dots and icons that must read at night).
    bool unlit = false;
    // Shifts where the main texture is sampled, in texture widths and heights. Sampling wraps
    // around, so a steadily growing offset scrolls the texture (menu backdrops).
    Vec2 mainTextureOffset{};
};

}  // namespace Engine

// The sun: a directional light shining along its object's world forward (+z), lighting every
// surface from that direction, plus an even ambient light so that faces turned away stay
// readable. The runtime uses the first one that is enabled on an active object.
#pragma once

#include "platform/core/component.h"
#include "platform/core/color.h"

namespace Engine {

class DirectionalLight : public ComponentOf<DirectionalLight, Component> {
  public:
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambientColor{0.35f, 0.35f, 0.40f, 1.0f};
};

}  // namespace Engine

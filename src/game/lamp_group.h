// Lamps that go on and off together (both brake lights, the left indicators front, side and
// back): each lens swaps its shared material between the group's off and on materials.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace Zelqor::Game {

struct LampGroup {
    std::vector<Engine::Ref<Engine::MeshRenderer>> lamps;
    std::shared_ptr<Engine::Material> off, on;

    void Switch(bool lit);
    // As last switched.
    bool Lit() const { return lit_; }

  private:
    bool lit_ = false;
};

}  // namespace Zelqor::Game

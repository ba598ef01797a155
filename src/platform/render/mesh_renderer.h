// Draws a mesh at its object's world placement with one material. The runtime draws every
// renderer that is enabled on an active object.
//
// The material is shared until the renderer is asked for its own: SharedMaterial() is the
// material this renderer draws with right now (changing it changes every renderer that holds it);
// GetMaterial() gives this renderer a private copy on first use and the same copy afterwards, so
// that changing it touches no other renderer. Once a renderer has its own copy, SharedMaterial()
// returns that copy.
//
// A clone of a renderer draws with the same material as the original but never owns it: asking
// the clone for its own material copies again, so a clone never changes its template's look.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/not_cloned.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace Engine {

class MeshRenderer : public ComponentOf<MeshRenderer, Component> {
  public:
    Mesh mesh;
    // Off for what lies flat on the ground (markings, paving), whose shadow nobody would see.
    bool castShadows = true;

    // None until a material is set or asked for.
    Material* SharedMaterial() const { return material_.get(); }
    const std::shared_ptr<Material>& SharedMaterialHandle() const { return material_; }
    // Draw with this material, shared with whoever else holds it; drops an own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own material: a copy of the shared one made on first use (a new default
    // material when there was none).
    Material& GetMaterial();
    bool HasOwnMaterial() const { return ownership_.ownsMaterial; }

  private:
    std::shared_ptr<Material> material_;
    // A copy draws with the same material but never owns it.
    struct Ownership {
        bool ownsMaterial = false;
    };
    NotCloned<Ownership> ownership_;
};

}  // namespace Engine

/*
 * Switches a renderer between a shared material and a private copy, with ownsMaterial recording
 * which of the two it holds.
 */
#include "platform/render/mesh_renderer.h"

namespace Engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownership_.ownsMaterial = false;
}

Material& MeshRenderer::GetMaterial() {
    if (!ownership_.ownsMaterial) {
        // The copy replaces the handle before the rename below, so other holders keep their
        // material's name.
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        material_->name += " (Instance)";
        ownership_.ownsMaterial = true;
    }
    return *material_;
}

}  // namespace Engine

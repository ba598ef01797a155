#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/world.h"

namespace Engine {

std::vector<Camera*> Camera::Drawing(const World& world) {
    std::vector<Camera*> cameras = world.FindAllOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->IsActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace Engine

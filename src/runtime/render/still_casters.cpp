/*
 * Hashes casters by mesh and placement and counts the frames in a row each hash turns up.
 * NextFrame must run before each frame's SeenStill calls, as it sets aside the counts they
 * continue from.
 */
#include "runtime/render/still_casters.h"

#include <cstring>

namespace Engine::Runtime {

uint64_t CasterKey(const DrawItem& item) {
    // FNV-1a over the mesh and the bits of the placement.
    uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    const int mesh[2] = {static_cast<int>(item.mesh.shape), item.mesh.segments};
    add(mesh, sizeof mesh);
    add(item.model.m.data(), item.model.m.size() * sizeof(float));
    return hash;
}

void StillCasters::NextFrame() {
    previous_.swap(current_);
    current_.clear();
}

bool StillCasters::SeenStill(uint64_t key) {
    // A repeated key in one frame finds its entry already there, so its count does not rise twice.
    auto [here, added] = current_.try_emplace(key, 1);
    if (added) {
        if (auto before = previous_.find(key); before != previous_.end())
            here->second = before->second + 1;
    }
    return here->second >= kStillFrames;
}

}  // namespace Engine::Runtime

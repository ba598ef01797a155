/*
 * Gives each name a lasting id on first registration, while the size follows the latest call.
 */
#include "runtime/render/target_names.h"

namespace Engine::Runtime {

TargetInfo TargetNames::Register(const std::string& name, int width, int height) {
    auto [it, added] = targets_.try_emplace(name);
    if (added)
        it->second.id = nextId_++;
    it->second.width = width;
    it->second.height = height;
    return it->second;
}

const TargetInfo* TargetNames::Find(const std::string& name) const {
    auto it = targets_.find(name);
    // The pointer stays valid as more targets are added, since std::map does not move its entries.
    return it == targets_.end() ? nullptr : &it->second;
}

}  // namespace Engine::Runtime

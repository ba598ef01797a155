// Stable ids for render target textures, by the name cameras and UI images both know them by.
#pragma once

#include <map>
#include <string>

namespace Engine::Runtime {

struct TargetInfo {
    int id = 0;
    int width = 0;
    int height = 0;
};

class TargetNames {
  public:
    // The id of the named target (made on first sight), remembering its size.
    TargetInfo Register(const std::string& name, int width, int height);
    // A target some camera has drawn into, or none.
    const TargetInfo* Find(const std::string& name) const;

  private:
    std::map<std::string, TargetInfo> targets_;
    int nextId_ = 1;
};

}  // namespace Engine::Runtime

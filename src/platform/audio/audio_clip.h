// A sound asset: a name for the log and for tests, and the file the windowed runtime decodes it
// from. Clips are shared by every sound player that holds them, like any other asset.
#pragma once

#include <memory>
#include <string>

namespace Engine {

struct AudioClip {
    std::string name;
    // Relative to the assets folder; empty for a clip that has no sound data (tests).
    std::string path;

    static std::shared_ptr<const AudioClip> Create(std::string name, std::string path = "") {
        return std::make_shared<const AudioClip>(AudioClip{std::move(name), std::move(path)});
    }
};

}  // namespace Engine

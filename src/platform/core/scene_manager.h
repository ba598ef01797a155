// Scenes registered by name, numbered by build index in registration order. A scene is built by
// code; loading at once switches during the next frame, loading asynchronously reports progress
// over a few frames and switches when done.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;

struct AsyncLoad {
    float progress = 0;  // 0..1
    bool isDone = false;
};

class SceneManager {
  public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    // Returns the build index.
    int Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    int Count() const { return static_cast<int>(scenes_.size()); }
    std::optional<int> IndexOf(std::string_view name) const;
    const std::string& NameOf(int buildIndex) const;

    // Switches at the start of the next frame. Unknown names and indices are logged and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<const AsyncLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<const AsyncLoad> LoadSceneAsync(int buildIndex);

    // Builds the scene now, without waiting for a frame (start-up and tests).
    void LoadSceneNow(std::string_view name);

    const std::string& ActiveSceneName() const { return activeName_; }
    int ActiveSceneIndex() const { return activeIndex_; }

    // Frames an asynchronous load takes; progress rises evenly over them.
    void SetAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

  private:
    friend class World;
    struct Entry {
        std::string name;
        Builder builder;
    };
    // Called by the world at the start of each frame.
    void ApplyPending();
    void Switch(int index);
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    World& world_;
    std::vector<Entry> scenes_;
    std::optional<int> pending_;
    std::optional<int> asyncTarget_;
    std::shared_ptr<AsyncLoad> async_;
    int asyncFrame_ = 0;
    int asyncFrames_ = 4;
    std::string activeName_;
    int activeIndex_ = -1;
};

}  // namespace Engine

/*
 * Keeps the scene list and turns load requests into switches. LoadScene and LoadSceneAsync only
 * record a target; ApplyPending, called once a frame, carries it out through Switch, while
 * LoadSceneNow goes to Switch directly. A pending immediate load goes first, and an asynchronous
 * one makes no progress in that frame.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace Engine {

int SceneManager::Register(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
    return Count() - 1;
}

bool SceneManager::Has(std::string_view name) const {
    return IndexOf(name).has_value();
}

std::optional<int> SceneManager::IndexOf(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        if (scenes_[i].name == name)
            return i;
    }
    return std::nullopt;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
    // The result is a reference, so an invalid index needs a string that outlives the call.
    static const std::string none;
    return Valid(buildIndex) ? scenes_[buildIndex].name : none;
}

void SceneManager::LoadScene(std::string_view name) {
    if (auto index = IndexOf(name)) {
        LoadScene(*index);
    } else {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
    }
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Valid(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    pending_ = buildIndex;
}

std::shared_ptr<const AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    if (auto index = IndexOf(name))
        return LoadSceneAsync(*index);
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return std::make_shared<AsyncLoad>();
}

std::shared_ptr<const AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<AsyncLoad>();
    if (!Valid(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return load;
    }
    // A newer request takes the place of one under way: the earlier caller's handle then stops
    // advancing and isn't marked done.
    async_ = load;
    asyncTarget_ = buildIndex;
    asyncFrame_ = 0;
    return load;
}

void SceneManager::LoadSceneNow(std::string_view name) {
    if (auto index = IndexOf(name)) {
        Switch(*index);
    } else {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
    }
}

void SceneManager::ApplyPending() {
    if (pending_) {
        int index = *pending_;
        // Cleared before the switch, so a load requested during it stays pending for the next
        // frame.
        pending_.reset();
        Switch(index);
        return;
    }
    if (asyncTarget_) {
        ++asyncFrame_;
        // With the default 4 frames, progress reads 0.25, 0.5, 0.75 and 1, and the switch happens
        // in the fourth.
        async_->progress = static_cast<float>(asyncFrame_) / static_cast<float>(asyncFrames_);
        if (asyncFrame_ >= asyncFrames_) {
            int index = *asyncTarget_;
            auto load = std::move(async_);
            asyncTarget_.reset();
            Switch(index);
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
}

void SceneManager::Switch(int index) {
    activeName_ = scenes_[index].name;
    activeIndex_ = index;
    // Works on a copy, since a Register call during the switch could reallocate scenes_ and move
    // the stored builder.
    Builder builder = scenes_[index].builder;
    world_.SwitchScene(builder);
}

}  // namespace Engine

// A world with the scenes the menus move between, a fresh memory preference store, and the
// addresses the application was asked to open.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"

namespace MenuTest {

class MenuFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previousStore_ = Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
        for (const char* name : {"Title", "Garage", "Day_Scene", "Loading"}) {
            world.Scenes().Register(name, [](Engine::World&) {});
        }
        world.Scenes().LoadSceneNow("Title");
        world.App().SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override { Engine::Prefs::Use(previousStore_); }

    void Frame() { world.Step(1.0f / 60.0f); }

    Engine::World world;
    std::vector<std::string> opened;

  private:
    std::shared_ptr<Engine::PreferenceStore> previousStore_;
};

}  // namespace MenuTest

// A small garage for tests: three vehicle templates with their prices, the garage's controls and
// a wallet, registered as the scene "Garage" next to small "Day_Scene" and "Shop" scenes. The
// store is a fresh memory store for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/coin_controller.h"
#include "economy/vehicle_select.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"

using Zelqor::Economy::VehicleSelect;

namespace GarageTest {

// Marks an object as a scene's own, so a test can tell which scene is loaded.
class SceneMarker : public Engine::ComponentOf<SceneMarker, Engine::Component> {};

class GarageFixture : public ::testing::Test {
  protected:
    // Prices of vehicles 0, 1 and 2.
    static inline const std::vector<int> kPrices{0, 300, 1234567};

    Engine::World world;
    VehicleSelect* garage = nullptr;
    Engine::SceneObject* point = nullptr;
    Engine::SceneObject* lock = nullptr;
    Engine::SceneObject* shop = nullptr;
    Engine::SceneObject* buy = nullptr;
    Engine::SceneObject* free = nullptr;
    Engine::SceneObject* loading = nullptr;
    Engine::SceneObject* mainMenu = nullptr;
    Engine::SceneObject* customizeMenu = nullptr;
    Engine::SceneObject* selectButtons = nullptr;
    Engine::UI::Text* priceText = nullptr;
    Engine::UI::Image* loadingImage = nullptr;
    Engine::UI::Text* loadingText = nullptr;

    void SetUp() override {
        previousStore_ = Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
        world.Scenes().Register("Garage", [this](Engine::World&) { BuildGarage(); });
        world.Scenes().Register("Day_Scene", [](Engine::World& w) {
            w.CreateObject("Town").AddComponent<SceneMarker>();
        });
        world.Scenes().Register("Shop", [](Engine::World& w) {
            w.CreateObject("Parts shop").AddComponent<SceneMarker>();
        });
    }

    void TearDown() override { Engine::Prefs::Use(previousStore_); }

    // Builds the garage; its first frame runs with the next Step.
    void LoadGarage() { world.Scenes().LoadSceneNow("Garage"); }
    // Builds the garage and runs its first frame.
    void OpenGarage() {
        LoadGarage();
        Frame();
    }
    void Frame() { world.Step(1.0f / 60.0f); }

    // The display instances in the scene (the clones, not the templates) and the visible ones.
    std::vector<Engine::SceneObject*> DisplayInstances() const {
        std::vector<Engine::SceneObject*> found;
        for (Engine::SceneObject* root : world.LiveRoots()) {
            if (root->Name().rfind("Vehicle", 0) == 0)
                found.push_back(root);
        }
        return found;
    }
    std::vector<Engine::SceneObject*> VisibleInstances() const {
        std::vector<Engine::SceneObject*> visible;
        for (Engine::SceneObject* instance : DisplayInstances()) {
            if (instance->ActiveInHierarchy())
                visible.push_back(instance);
        }
        return visible;
    }

    // The wallet of the loaded garage.
    Zelqor::Economy::CoinController& Wallet() const {
        return *Zelqor::Economy::CoinController::Instance();
    }

  private:
    Engine::SceneObject& Control(const std::string& name, Engine::SceneObject& parent,
                                 bool active) {
        Engine::SceneObject& object = Engine::UI::CreateUIObject(world, name, &parent);
        object.SetActive(active);
        return object;
    }

    void BuildGarage() {
        std::vector<Engine::Ref<Engine::SceneObject>> vehicles;
        for (size_t i = 0; i < kPrices.size(); ++i) {
            Engine::SceneObject& model = world.CreateTemplate("Vehicle" + std::to_string(i));
            world.CreateObject("Body", &model);
            vehicles.emplace_back(model);
        }
        point = &world.CreateObject("Display point");
        point->transform.SetPositionAndRotation({5, 0, -2}, Engine::Quat::Euler(0, 90, 0));

        Engine::SceneObject& canvas = Engine::UI::CreateUIObject(world, "Canvas", nullptr);
        canvas.AddComponent<Engine::UI::Canvas>();
        // The controls start as a scene would show them: the main menu on, the panels off.
        lock = &Control("Lock", canvas, false);
        shop = &Control("Shop panel", canvas, false);
        buy = &Control("Buy", canvas, false);
        free = &Control("Free", canvas, false);
        loading = &Control("Loading", canvas, false);
        mainMenu = &Control("Main menu", canvas, true);
        customizeMenu = &Control("Customize menu", canvas, false);
        selectButtons = &Control("Select buttons", canvas, true);
        priceText = &Control("Price", canvas, true).AddComponent<Engine::UI::Text>();
        loadingImage = &Control("Bar", *loading, true).AddComponent<Engine::UI::Image>();
        loadingImage->type = Engine::UI::ImageType::Filled;
        loadingImage->SetFillAmount(0);
        loadingText = &Control("Percent", *loading, true).AddComponent<Engine::UI::Text>();

        Engine::SceneObject& coin = world.CreateTemplate("Coin");
        coin.AddComponent<Engine::UI::RectTransform>();
        auto& wallet =
            Control("Wallet", canvas, true).AddComponent<Zelqor::Economy::CoinController>();
        wallet.coinTemplate = coin.GetComponent<Engine::UI::RectTransform>();

        garage = &world.CreateObject("Garage").AddComponent<VehicleSelect>();
        garage->vehicles = vehicles;
        garage->point = point;
        garage->Values = kPrices;
        garage->Lock = lock;
        garage->Shop = shop;
        garage->Buy = buy;
        garage->Free = free;
        garage->vehiclePriceText = priceText;
        garage->Loading = loading;
        garage->LoadingImage = loadingImage;
        garage->LoadingText = loadingText;
        garage->mainMenu = mainMenu;
        garage->customizeMenu = customizeMenu;
        garage->selectButtons = selectButtons;
    }

    std::shared_ptr<Engine::PreferenceStore> previousStore_;
};

}  // namespace GarageTest

/*
 * Loads a scene of each listed name into a fresh world, with one camera object in it, and compares
 * the object's active state before and after the first frame. The names pin a case-sensitive
 * substring match: "OldGarage2" switches the camera off while "garage" leaves it on.
 */
#include "menus/menu_camera.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"

using Zelqor::Menus::MenuCamera;

namespace {

TEST(MenuCamera, SwitchesItselfOffInScenesNamedAfterTheGarage) {
    struct Case {
        const char* scene;
        bool staysOn;
    };
    for (Case c : {Case{"Garage", false}, Case{"Garage_Night", false}, Case{"OldGarage2", false},
                   Case{"Title", true}, Case{"garage", true}}) {
        SCOPED_TRACE(c.scene);
        Engine::World world;
        Engine::SceneObject* camera = nullptr;
        // The scene's builder runs within LoadSceneNow(), so camera is set by the time that call
        // returns.
        world.Scenes().Register(c.scene, [&](Engine::World& w) {
            camera = &w.CreateObject("MenuCamera");
            camera->AddComponent<MenuCamera>();
        });
        world.Scenes().LoadSceneNow(c.scene);
        ASSERT_TRUE(camera->ActiveSelf()) << "nothing happens before the first frame";
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(camera->ActiveSelf(), c.staysOn);
    }
}

}  // namespace

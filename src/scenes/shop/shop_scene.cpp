#include "scenes/shop/shop_scene.h"

#include "menus/main_menu.h"
#include "menus/menu_camera.h"
#include "platform/render/camera.h"
#include "scenes/kit/ui/ui_kit.h"

using Zelqor::Menus::MainMenu;
using Zelqor::Menus::MenuCamera;

namespace Zelqor::Scenes {

void BuildShopScene(Engine::World& world, const SceneContext&) {
    world.Build([&] {
        Engine::SceneObject& camera = world.CreateObject("Menu camera");
        camera.AddComponent<Engine::Camera>().backgroundColor =
            Engine::Color::FromBytes(36, 42, 56);
        camera.AddComponent<MenuCamera>();

        Engine::SceneObject& canvas = Kit::Canvas(world, "Shop screen");
        auto& menu = canvas.AddComponent<MainMenu>();
        Engine::SceneObject& panel =
            Kit::Panel(world, canvas, "Shop", {620, 340}, {0.5f, 0.5f}, {0, 0});
        Engine::SceneObject& text =
            Kit::Element(world, panel, "Message", {580, 220}, {0.5f, 1}, {0, -20});
        Kit::Label(world, text, "THE SHOP\n\nThe shop is not open yet.\nCome back soon!", 32);
        Engine::SceneObject& loading = Kit::Fill(world, canvas, "Loading");
        Kit::Picture(loading, Engine::Color::FromBytes(16, 20, 28), "");
        Kit::Label(world, loading, "Back to the garage...", 36);
        loading.SetActive(false);
        menu.Loading = &loading;
        Kit::Button(world, panel, "Back to the garage", {320, 66}, {0.5f, 0}, {0, 28},
                    Kit::Palette::kGo, [m = Engine::Ref<MainMenu>(menu)] {
                        if (MainMenu* main = m.Get())
                            main->LoadLevel(kGarageScene);
                    });
    });
}

}  // namespace Zelqor::Scenes

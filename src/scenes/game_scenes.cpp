/*
 * Registers a builder for each scene, all reading one shared context that holds the content and
 * the options.
 */
#include "scenes/game_scenes.h"

#include "platform/prefs/save_on_pause.h"
#include "scenes/day/day_scene.h"
#include "scenes/garage/garage_scene.h"
#include "scenes/shop/shop_scene.h"
#include "scenes/title/title_scene.h"

namespace Zelqor::Scenes {

void RegisterGameScenes(Engine::World& world, std::shared_ptr<const GameData> data,
                        SceneOptions options) {
    // Each registered builder holds a share of the context, so it outlives this call.
    auto context =
        std::make_shared<SceneContext>(SceneContext{std::move(data), std::move(options)});
    auto scene = [context](void (*build)(Engine::World&, const SceneContext&)) {
        return [context, build](Engine::World& w) { build(w, *context); };
    };
    Engine::SaveOnPause::Install(world);
    // The order of these calls gives the scenes their build indices, so a new scene belongs at the
    // end.
    world.Scenes().Register(kTitleScene, scene(BuildTitleScene));
    world.Scenes().Register(kGarageScene, scene(BuildGarageScene));
    world.Scenes().Register(kDayScene, scene(BuildDayScene));
    world.Scenes().Register(kShopScene, scene(BuildShopScene));
}

}  // namespace Zelqor::Scenes

/*
 * Installs one component per world that saves the preferences on pause; resuming does nothing, and
 * a second Install finds the first and adds none.
 */
#include "platform/prefs/save_on_pause.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace Engine {

void SaveOnPause::Install(World& world) {
    if (world.FindOfType<SaveOnPause>())
        return;
    SceneObject& saver = world.CreateObject("Preferences");
    saver.AddComponent<SaveOnPause>();
    world.DontDestroyOnLoad(saver);
}

void SaveOnPause::OnApplicationPause(bool paused) {
    if (paused)
        Prefs::Save();
}

}  // namespace Engine

#include "menus/startup.h"

#include "platform/prefs/prefs.h"

void Startup::OnCreated() {
    if (!clearPreferences)
        return;
    Engine::Prefs::DeleteAll();
    Engine::Prefs::Save();
}

/*
 * Wipes the preference store while its scene is being created, but only when the flag is set.
 */
#include "menus/startup.h"

#include "platform/prefs/prefs.h"

namespace Zelqor::Menus {

void Startup::OnCreated() {
    if (!clearPreferences)
        return;
    Engine::Prefs::DeleteAll();
    Engine::Prefs::Save();
}

}  // namespace Zelqor::Menus

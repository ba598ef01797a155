// The start-up wipe: with clearPreferences set, every start of its scene deletes every stored
// preference, the encrypted progress included, and writes the empty store to disk.
#pragma once

#include "platform/core/component.h"

namespace Zelqor::Menus {

class Startup : public Engine::ComponentOf<Startup> {
  public:
    bool clearPreferences = false;

  protected:
    void OnCreated() override;
};

}  // namespace Zelqor::Menus

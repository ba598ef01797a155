// The save backup as the settings offer it: written to and read from the player's data folder,
// each returning one line that tells the player what happened.
#pragma once

#include <string>

#include "platform/core/world.h"

namespace Engine::Runtime {

std::string ExportSaveToPlayerFolder();
// After an import the game starts again from its first scene, so that everything shown reads the
// imported progress.
std::string ImportSaveFromPlayerFolder(World& world);

}  // namespace Engine::Runtime

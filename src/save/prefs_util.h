// The game's encrypted access to the preference store: every key and value of the game's own
// economy and progress goes through the string cipher under the prefix "Game_1_0_". Both the key
// and the value of an entry are stored as cipher text, in a text entry of the platform store.
// Nothing is cached: each call encrypts anew and goes to the store. Nothing here writes the store
// to disk.
#pragma once

#include <string>
#include <string_view>

#include "shared/game_types.h"

namespace Zelqor::Save {

class PrefsUtil {
  public:
    static std::string PP_ActiveLevel();
    static std::string PP_Coins();
    static std::string PP_GameMode();
    static std::string PP_TruckFuelLeft();
    static std::string PP_Stars();

    static int ActiveLevel();
    static void SetActiveLevel(int value);
    static int Coins();
    static void SetCoins(int value);
    static Zelqor::GameMode GameMode();
    static void SetGameMode(Zelqor::GameMode mode);

    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);

    static float GetTruckFuelLeft(std::string_view truckId);
    static void SetTruckFuelLeft(std::string_view truckId, float val);
    static int GetLevelStars(int levelNum);
    static void SetLevelStars(int levelNum, int val);

  private:
    static int GetIntEncrypted(std::string_view key, int defaultValue);
    static float GetFloatEncrypted(std::string_view key, float defaultValue);
    static std::string GetStringEncrypted(std::string_view key, std::string_view defaultValue);
    static void SetIntEncrypted(std::string_view key, int value);
    static void SetFloatEncrypted(std::string_view key, float value);
    static void SetStringEncrypted(std::string_view key, std::string_view value);
    // The read every encrypted get shares.
    static std::string GetDecryptedValue(std::string_view key, std::string_view defaultText);
};

}  // namespace Zelqor::Save

// The platform preference store as gameplay code reaches it: integer, float and text entries
// under text keys. Reads and writes work on memory; Save commits every change since the last
// Save to disk in one transaction. Reading a key with another type than it holds gives the
// default. The store in use is chosen by the application (a file) or by a test (memory or a
// temporary file); with none chosen, a memory store is used.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class PreferenceStore;

class Prefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes every change since the last Save to disk (nothing for a memory store).
    static void Save();
    // The last save as the game closes (PreferenceStore::SaveBeforeExit).
    static void SaveBeforeExit();

    // The store in use; Use replaces it (the old one is saved first; null means a new memory
    // store) and returns the previous.
    static PreferenceStore& Store();
    static std::shared_ptr<PreferenceStore> Use(std::shared_ptr<PreferenceStore> store);
};

}  // namespace Engine

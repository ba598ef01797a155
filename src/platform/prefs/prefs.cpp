/*
 * Forwards the static preference calls to one process-wide store held by Current. Use swaps that
 * store, and every call after it reaches the new one.
 */
#include "platform/prefs/prefs.h"

#include <utility>

#include "platform/prefs/preference_store.h"

namespace Engine {
namespace {

// The store is created on first use, so preferences work before the application has chosen one. It
// is returned by reference so that Use can replace the pointer itself.
std::shared_ptr<PreferenceStore>& Current() {
    static std::shared_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    return store;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
void Prefs::Save() {
    Store().Save();
}
void Prefs::SaveBeforeExit() {
    Store().SaveBeforeExit();
}

PreferenceStore& Prefs::Store() {
    return *Current();
}

std::shared_ptr<PreferenceStore> Prefs::Use(std::shared_ptr<PreferenceStore> store) {
    // Saving must come before the swap, since destroying a store drops its unsaved changes and the
    // caller may discard the returned pointer.
    Current()->Save();
    if (!store)
        store = PreferenceStore::InMemory();
    return std::exchange(Current(), std::move(store));
}

}  // namespace Engine

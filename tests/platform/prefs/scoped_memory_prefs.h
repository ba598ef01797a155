// Gives a test an empty in-memory preference store of its own and puts the previous one back.
#pragma once

#include <memory>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"

class ScopedMemoryPrefs {
  public:
    ScopedMemoryPrefs() : previous_(Engine::Prefs::Use(Engine::PreferenceStore::InMemory())) {}
    ~ScopedMemoryPrefs() { Engine::Prefs::Use(previous_); }
    ScopedMemoryPrefs(const ScopedMemoryPrefs&) = delete;
    ScopedMemoryPrefs& operator=(const ScopedMemoryPrefs&) = delete;

  private:
    std::shared_ptr<Engine::PreferenceStore> previous_;
};

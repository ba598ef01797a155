// Gives a test a preference store in a file of its own, so that it can tell whether the game
// committed (the store then has no unsaved changes), and puts the previous store back.
#pragma once

#include <memory>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "tests/platform/prefs/temp_dir.h"

class ScopedFilePrefs {
  public:
    ScopedFilePrefs()
        : previous_(Engine::Prefs::Use(Engine::PreferenceStore::OpenFile(dir_ / "prefs.db"))) {}
    ~ScopedFilePrefs() { Engine::Prefs::Use(previous_); }
    ScopedFilePrefs(const ScopedFilePrefs&) = delete;
    ScopedFilePrefs& operator=(const ScopedFilePrefs&) = delete;

    static bool Committed() { return !Engine::Prefs::Store().HasUnsavedChanges(); }

  private:
    ZelqorTest::TempDir dir_;
    std::shared_ptr<Engine::PreferenceStore> previous_;
};

// Application services: quitting, opening a web address, the package identifier, the screen
// resolution and the quality level. The windowed runtime applies resolution and quality.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

struct Resolution {
    int width = 1280;
    int height = 720;
    friend bool operator==(Resolution, Resolution) = default;
};

class App {
  public:
    using UrlOpener = std::function<void(const std::string&)>;
    using SettingsOpener = std::function<void()>;

    App();

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Hands an http or https address to the system's opener (never through a shell). Anything
    // else is refused with a warning. Returns whether the address was handed on.
    bool OpenURL(std::string_view url);
    // Replaces the opener; tests record addresses instead of opening them.
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    // The settings screen, for a menu's Settings control; the windowed runtime provides it.
    // Without one (headless) there is no settings screen and OpenSettings answers false.
    void SetSettingsOpener(SettingsOpener opener) { settingsOpener_ = std::move(opener); }
    bool HasSettings() const { return static_cast<bool>(settingsOpener_); }
    bool OpenSettings() {
        if (!settingsOpener_)
            return false;
        settingsOpener_();
        return true;
    }

    const std::string& PackageIdentifier() const { return packageIdentifier_; }
    void SetPackageIdentifier(std::string id) { packageIdentifier_ = std::move(id); }

    Resolution CurrentResolution() const { return resolution_; }
    void SetResolution(Resolution r) { resolution_ = r; }
    int QualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level) { qualityLevel_ = level; }

    // The developer shortcuts on the keyboard (wiping every preference, adding coins). Off
    // unless the command line asks for them: on a desktop, a player's keyboard reaches them.
    bool DevKeys() const { return devKeys_; }
    void SetDevKeys(bool on) { devKeys_ = on; }

    static bool IsWebAddress(std::string_view url);

  private:
    bool quitRequested_ = false;
    UrlOpener opener_;
    SettingsOpener settingsOpener_;
    std::string packageIdentifier_;
    Resolution resolution_;
    int qualityLevel_ = 2;
    bool devKeys_ = false;
};

}  // namespace Engine

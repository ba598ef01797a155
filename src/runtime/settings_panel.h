// The settings screen: sound volume, picture quality, speed unit, touch controls and their
// layout, steering sensitivity, the parking aid, the traffic, frame cap and vsync, each a button
// that steps through its choices and stores the change at once, and the save backup's export and
// import. F1 opens and closes it anywhere in the game; Close (or Esc) closes it. It lives on a
// canvas of its own over everything and stays across scene loads. While it is open game time stands
// still (a hold on the clock, see Time::holds), and it comes back as it was when the panel closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "runtime/settings.h"

namespace Engine::Runtime {

// One line of the screen: its name, how the current choice reads and how to step to the next.
struct SettingRow {
    std::string name;
    std::function<std::string(const Settings&)> show;
    std::function<void(Settings&)> next;
};

std::vector<SettingRow> SettingRows();

class SettingsPanel : public ComponentOf<SettingsPanel, Behaviour> {
  public:
    // The whole-screen shade that holds the settings window; shown while open.
    Ref<SceneObject> window;
    std::vector<Ref<UI::Text>> values;
    // One line under the rows: what the last backup action did.
    Ref<UI::Text> status;
    // Starts moving the touch controls; a line for the player when it cannot now, else empty.
    std::function<std::string()> moveControls;

    bool IsOpen() const;
    void SetOpen(bool open);
    // Steps the row's setting to its next choice and stores it.
    void Step(size_t row);
    // The whole progress to, or from, the backup file in the player's data folder.
    void ExportSave();
    void ImportSave();
    // Closes the settings and starts moving the touch controls, where it can.
    void MoveControls();
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void Refresh();
    void ShowStatus(const std::string& line);

    bool holdsTime_ = false;
};

SettingsPanel& BuildSettingsPanel(World& world);

}  // namespace Engine::Runtime

/*
 * Builds the settings screen out of a table of rows, where a row knows how to print one setting
 * and how to move it to its next choice. A press on a row's button goes through Step, which loads
 * the stored settings, changes one field, stores them all and rewrites the shown texts. The row's
 * index ties the table, the buttons and the value texts together, so all three have to keep the
 * same order. The panel component sits on the root object while opening and closing switch only
 * the shade beneath it, and an open panel holds game time through a shared count.
 */
#include "runtime/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/ui.h"
#include "runtime/save_backup_actions.h"

namespace Engine::Runtime {
namespace {

// Finds the value by exact equality and returns the one after it, wrapping from the last to the
// first. A value that is not in the list gives the first choice. The list must not be empty, since
// front() has nothing to return then.
template <class T>
T Cycle(T value, const std::vector<T>& choices) {
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == value)
            return choices[(i + 1) % choices.size()];
    }
    return choices.front();
}

// The choice nearest to a value that was stored by other means.
float Nearest(float value, const std::vector<float>& choices) {
    // The result is an element of the list, not a computed number, which is what lets Cycle
    // compare floats with ==. The strict comparison keeps the earlier choice on a tie: a volume of
    // 0.125 lies midway between 0 and 0.25 and reads as 0.
    float best = choices.front();
    for (float c : choices) {
        if (std::fabs(c - value) < std::fabs(best - value))
            best = c;
    }
    return best;
}

// The order of these lists is the order in which a button steps through them. A value in between
// snaps first and then steps: a volume of 0.6 counts as 0.5, so the next press gives 0.75.
const std::vector<float> kVolumes{0, 0.25f, 0.5f, 0.75f, 1};
const std::vector<float> kSensitivities{0.5f, 0.75f, 1, 1.5f, 2};
const std::vector<float> kDeadZones{0.05f, 0.08f, 0.12f, 0.18f, 0.25f};
const std::vector<float> kResponses{1, 1.5f, 2.2f};

std::string Percent(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(value * 100)));
    return text;
}

// The label fills its parent, so the parent's size decides where the text may go and the alignment
// places it in there. The text component is returned so that the caller can keep a reference and
// change the words later.
UI::Text& Label(World& world, SceneObject& parent, const std::string& text, int size,
                UI::TextAnchor alignment) {
    SceneObject& object = UI::CreateUIObject(world, "Label", &parent);
    object.GetComponent<UI::RectTransform>()->StretchToParent();
    UI::Text& label = object.AddComponent<UI::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.color = Color::White();
    return label;
}

SceneObject& Box(World& world, SceneObject& parent, const char* name, Vec2 size, Vec2 position,
                 Color color, const char* picture) {
    SceneObject& object = UI::CreateUIObject(world, name, &parent, size, position);
    UI::Image& image = object.AddComponent<UI::Image>();
    image.color = color;
    image.sprite = picture;
    return object;
}

}  // namespace

// The list is built anew on each call, always in the same order, so an index taken from one call
// means the same row in another. Both functions of a row work only on the Settings handed to them;
// loading and storing are left to the panel.
std::vector<SettingRow> SettingRows() {
    return {
        {"Sound volume",
         [](const Settings& s) { return Percent(Nearest(s.soundVolume, kVolumes)); },
         [](Settings& s) { s.soundVolume = Cycle(Nearest(s.soundVolume, kVolumes), kVolumes); }},
        {"Music volume",
         [](const Settings& s) { return Percent(Nearest(s.musicVolume, kVolumes)); },
         [](Settings& s) { s.musicVolume = Cycle(Nearest(s.musicVolume, kVolumes), kVolumes); }},
        {"Picture quality",
         [](const Settings& s) {
             static const char* names[] = {"Low", "Medium", "High"};
             // The level is used as an index without a check, so it has to be 0 to 2 here. That
             // rests on the settings having been brought into range when they were read.
             return std::string(names[s.qualityLevel]);
         },
         [](Settings& s) { s.qualityLevel = (s.qualityLevel + 1) % 3; }},
        {"Time of day",
         [](const Settings& s) {
             // The names stand in the order of the enum's values, and the count in the step below
             // has to match them: from Cycle, 3, the next is (3 + 1) % 4 = 0, Day. A new enum
             // value needs both a name and a larger count.
             static const char* names[] = {"Day", "Evening", "Night", "Cycle"};
             return std::string(names[static_cast<int>(s.timeOfDay)]);
         },
         [](Settings& s) {
             s.timeOfDay = static_cast<TimeOfDay>((static_cast<int>(s.timeOfDay) + 1) % 4);
         }},
        {"Speed in", [](const Settings& s) { return std::string(Vehicle::UnitLabel(s.speedUnit)); },
         [](Settings& s) {
             s.speedUnit = s.speedUnit == SpeedUnit::KilometresPerHour
                               ? SpeedUnit::MilesPerHour
                               : SpeedUnit::KilometresPerHour;
         }},
        {"Touch controls",
         [](const Settings& s) {
             static const char* names[] = {"When touched", "Always", "Never"};
             return std::string(names[static_cast<int>(s.touchControls)]);
         },
         [](Settings& s) {
             s.touchControls =
                 static_cast<TouchControlsMode>((static_cast<int>(s.touchControls) + 1) % 3);
         }},
        {"Touch steering",
         [](const Settings& s) {
             return std::string(s.touchLayout == TouchLayout::Wheel ? "Wheel" : "Two buttons");
         },
         [](Settings& s) {
             s.touchLayout =
                 s.touchLayout == TouchLayout::Wheel ? TouchLayout::Buttons : TouchLayout::Wheel;
         }},
        {"Steering sensitivity",
         [](const Settings& s) {
             char text[16];
             // Two significant digits without trailing zeros are enough for each choice: 0.75
             // reads as 0.75x, 1.5 as 1.5x and 1 as plain 1x.
             std::snprintf(text, sizeof text, "%.2gx",
                           Nearest(s.steeringSensitivity, kSensitivities));
             return std::string(text);
         },
         [](Settings& s) {
             s.steeringSensitivity =
                 Cycle(Nearest(s.steeringSensitivity, kSensitivities), kSensitivities);
         }},
        {"Frame cap",
         [](const Settings& s) {
             return s.frameCap == 0 ? std::string("None") : std::to_string(s.frameCap) + " fps";
         },
         [](Settings& s) {
             // Zero means no cap, so it comes last, after 120, although it is the smallest number.
             // For the same reason the cap is not snapped with Nearest: a cap outside the list,
             // such as 45, reads as 45 fps and steps to 30.
             s.frameCap = Cycle(s.frameCap, std::vector<int>{30, 60, 120, 0});
         }},
        {"Colours",
         [](const Settings& s) {
             static const char* names[] = {"Standard", "Red-green safe", "Blue-yellow safe",
                                           "High contrast"};
             return std::string(names[static_cast<int>(s.colours)]);
         },
         [](Settings& s) {
             s.colours = static_cast<ColourScheme>((static_cast<int>(s.colours) + 1) % 4);
         }},
        {"Text size",
         [](const Settings& s) {
             return std::string(s.textSize == TextSize::Large ? "Large" : "Normal");
         },
         [](Settings& s) {
             s.textSize = s.textSize == TextSize::Large ? TextSize::Normal : TextSize::Large;
         }},
        {"Gamepad rumble", [](const Settings& s) { return std::string(s.rumble ? "On" : "Off"); },
         [](Settings& s) { s.rumble = !s.rumble; }},
        {"Stick dead zone",
         [](const Settings& s) { return Percent(Nearest(s.padDeadZone, kDeadZones)); },
         [](Settings& s) {
             s.padDeadZone = Cycle(Nearest(s.padDeadZone, kDeadZones), kDeadZones);
         }},
        {"Stick response",
         [](const Settings& s) {
             static const char* names[] = {"Linear", "Gentle centre", "Fine centre"};
             const float r = Nearest(s.padResponse, kResponses);
             // Comparing with == works because r was copied out of kResponses. A stored 1.7 is
             // nearest to 1.5 and so reads as Gentle centre.
             return std::string(names[r == kResponses[0] ? 0 : r == kResponses[1] ? 1 : 2]);
         },
         [](Settings& s) {
             s.padResponse = Cycle(Nearest(s.padResponse, kResponses), kResponses);
         }},
        {"Parking aid", [](const Settings& s) { return std::string(s.parkingAid ? "On" : "Off"); },
         [](Settings& s) { s.parkingAid = !s.parkingAid; }},
        {"Traffic",
         [](const Settings& s) {
             static const char* names[] = {"Off", "Light", "Normal", "Busy"};
             return std::string(names[std::clamp(s.traffic, 0, 3)]);
         },
         [](Settings& s) { s.traffic = (s.traffic + 1) % 4; }},
        {"Vsync", [](const Settings& s) { return std::string(s.vsync ? "On" : "Off"); },
         [](Settings& s) { s.vsync = !s.vsync; }},
    };
}

// A window reference that no longer resolves counts as closed.
bool SettingsPanel::IsOpen() const {
    const SceneObject* w = window.Get();
    return w && w->ActiveSelf();
}

void SettingsPanel::SetOpen(bool open) {
    SceneObject* w = window.Get();
    if (!w)
        return;
    // The hold is a count that others may add to as well, so the panel may add one and take back
    // one, no more. Comparing with holdsTime_ makes repeated calls harmless to the count: opening
    // twice still adds a single hold.
    if (open != holdsTime_) {
        Time().holds += open ? 1 : -1;
        holdsTime_ = open;
    }
    w->SetActive(open);
    if (open) {
        // Clears what the last backup action reported, so that an old result does not greet the
        // player when the screen opens again.
        ShowStatus("");
        Refresh();
    }
}

// A panel destroyed while open gives its hold back here; otherwise the count would stay raised and
// game time would never resume.
void SettingsPanel::OnDestroyed() {
    if (holdsTime_)
        Time().holds -= 1;
    holdsTime_ = false;
}

void SettingsPanel::Step(size_t row) {
    const std::vector<SettingRow> rows = SettingRows();
    if (row >= rows.size())
        return;
    // Loaded afresh because Store writes every setting: an older copy would overwrite changes made
    // elsewhere since it was read.
    Settings s = Settings::Load();
    rows[row].next(s);
    s.Store();
    Refresh();
}

// The preference store is saved before the export runs, so that changes made just now are on disk
// by then.
void SettingsPanel::ExportSave() {
    Prefs::Save();
    ShowStatus(ExportSaveToPlayerFolder());
}

void SettingsPanel::MoveControls() {
    // An unset function is answered with a line of its own, since calling an empty std::function
    // throws. An empty answer means the moving has begun, so the settings close and release their
    // hold on time; otherwise they stay open and show the reason.
    const std::string refused =
        moveControls ? moveControls() : "Touch controls cannot be moved here";
    if (refused.empty())
        SetOpen(false);
    else
        ShowStatus(refused);
}

// The rows need no update here, because OnFrame rewrites them on each frame while the panel is
// open.
void SettingsPanel::ImportSave() {
    ShowStatus(ImportSaveFromPlayerFolder(GetWorld()));
}

void SettingsPanel::ShowStatus(const std::string& line) {
    if (UI::Text* text = status.Get())
        text->text = line;
}

void SettingsPanel::Refresh() {
    const Settings s = Settings::Load();
    const std::vector<SettingRow> rows = SettingRows();
    // values is filled in row order when the panel is built, so one index serves both lists. The
    // second bound covers a panel whose texts are not there yet, and a text that is gone is
    // skipped.
    for (size_t i = 0; i < rows.size() && i < values.size(); ++i) {
        if (UI::Text* text = values[i].Get())
            text->text = rows[i].show(s);
    }
}

// F1 can open a closed panel because this component is on the root, which stays active when the
// shade is hidden. Refreshing each frame shows changes made outside this screen too.
void SettingsPanel::OnFrame() {
    if (GetWorld().Input().GetKeyDown(Key::F1))
        SetOpen(!IsOpen());
    if (IsOpen())
        Refresh();
}

SettingsPanel& BuildSettingsPanel(World& world) {
    SettingsPanel* panel = nullptr;
    world.Build([&] {
        SceneObject& root = UI::CreateUIObject(world, "Settings", nullptr);
        UI::Canvas& canvas = root.AddComponent<UI::Canvas>();
        canvas.sortingOrder = 90;
        canvas.expand = true;
        world.DontDestroyOnLoad(root);
        panel = &root.AddComponent<SettingsPanel>();
        // The callbacks hold this reference instead of a pointer, so a press or an opening request
        // that comes after the panel is gone does nothing.
        Ref<SettingsPanel> self(*panel);
        world.App().SetSettingsOpener([self] {
            if (SettingsPanel* p = self.Get())
                p->SetOpen(true);
        });

        // Two columns of rows, so that every setting fits a 720-pixel-high screen.
        const std::vector<SettingRow> rows = SettingRows();
        // Rounded up, so that an odd row goes to the left column: 17 rows give 9 on the left and 8
        // on the right. The window is then 200 + 52 * 9 = 668 high.
        const size_t perColumn = (rows.size() + 1) / 2;
        const float rowHeight = 52;
        const float width = 1160;
        const float height = 200 + rowHeight * static_cast<float>(perColumn);
        // A shade over the whole screen takes every tap, so nothing under the settings can be
        // pressed while they are open.
        SceneObject& shade = UI::CreateUIObject(world, "Shade", &root);
        shade.GetComponent<UI::RectTransform>()->StretchToParent();
        UI::Image& dim = shade.AddComponent<UI::Image>();
        dim.color = Color{0, 0, 0, 0.45f};
        // The window the panel switches is the shade, not the box inside it, so hiding it takes
        // the whole screen of settings along.
        panel->window = Ref<SceneObject>(shade);
        // Opaque: over the pause menu, its buttons showing through read as part of the settings.
        SceneObject& window = Box(world, shade, "Window", {width, height}, {0, 0},
                                  Color{0.07f, 0.09f, 0.13f, 1.0f}, "panel");
        SceneObject& title =
            UI::CreateUIObject(world, "Title", &window, {560, 50}, {0, height / 2 - 40});
        Label(world, title, "Settings", 30, UI::TextAnchor::MiddleCenter);
        for (size_t i = 0; i < rows.size(); ++i) {
            const float x = i < perColumn ? -width / 4 : width / 4;
            // The remainder starts the right column at the top again. With 9 rows to a column, row
            // 8 is at 334 - 95 - 416 = -177 and row 9 is back at 239.
            const float y = height / 2 - 95 - rowHeight * static_cast<float>(i % perColumn);
            SceneObject& name = UI::CreateUIObject(world, "Name", &window, {290, 44}, {x - 120, y});
            Label(world, name, rows[i].name, 21, UI::TextAnchor::MiddleLeft);
            SceneObject& value = Box(world, window, "Value", {230, 42}, {x + 150, y},
                                     Color::FromBytes(52, 92, 160), "rounded");
            // The button keeps only the row's index, by value, since both the loop variable and
            // this list of rows are gone by the time it is pressed.
            value.AddComponent<UI::Button>().onClick.AddListener([self, i] {
                if (SettingsPanel* p = self.Get())
                    p->Step(i);
            });
            // Added once for each row, in row order, as Refresh expects. The text stays empty
            // until the panel is opened.
            panel->values.emplace_back(Label(world, value, "", 20, UI::TextAnchor::MiddleCenter));
        }
        SceneObject& status =
            UI::CreateUIObject(world, "Status", &window, {width - 60, 30}, {0, -height / 2 + 88});
        panel->status = Ref<UI::Text>(Label(world, status, "", 17, UI::TextAnchor::MiddleCenter));

        struct Action {
            const char* name;
            Color color;
            std::function<void(SettingsPanel&)> run;
            std::optional<Key> key;
        };
        const Action actions[] = {
            {"Export save", Color::FromBytes(52, 92, 160), [](SettingsPanel& p) { p.ExportSave(); },
             std::nullopt},
            {"Import save", Color::FromBytes(52, 92, 160), [](SettingsPanel& p) { p.ImportSave(); },
             std::nullopt},
            {"Move controls", Color::FromBytes(52, 92, 160),
             [](SettingsPanel& p) { p.MoveControls(); }, Key::T},
            {"Close", Color::FromBytes(40, 150, 80), [](SettingsPanel& p) { p.SetOpen(false); },
             Key::Escape},
        };
        const float actionWidth = 220, gap = 24;
        const float count = static_cast<float>(std::size(actions));
        for (size_t i = 0; i < std::size(actions); ++i) {
            // Centres the line of buttons whatever their number: four of them get the offsets
            // -1.5, -0.5, 0.5 and 1.5, times 244, which is -366, -122, 122 and 366.
            const float x = (static_cast<float>(i) - (count - 1) / 2) * (actionWidth + gap);
            SceneObject& button = Box(world, window, actions[i].name, {actionWidth, 48},
                                      {x, -height / 2 + 38}, actions[i].color, "rounded");
            // The function is copied into the listener because the array of actions ends with this
            // callback.
            button.AddComponent<UI::Button>().onClick.AddListener([self, run = actions[i].run] {
                if (SettingsPanel* p = self.Get())
                    run(*p);
            });
            Label(world, button, actions[i].name, 22, UI::TextAnchor::MiddleCenter);
            if (actions[i].key)
                button.AddComponent<UI::KeyShortcut>().key = *actions[i].key;
        }
        // Starts closed without going through SetOpen: no hold on time has been taken yet, so
        // there is none to give back.
        shade.SetActive(false);
    });
    return *panel;
}

}  // namespace Engine::Runtime

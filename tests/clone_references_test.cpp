// A clone of a template refers into itself, never into the template, for every component type the
// game has: one component of each type goes under a template, each of its references is pointed
// at something of its type in that template, and the whole template is cloned.

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "ads/ad_consent_manager.h"
#include "ads/ad_manager.h"
#include "ads/ads_controller.h"
#include "ads/dashboard_ads.h"
#include "ads/dashboard_ads_binding.h"
#include "ads/garage_rewarded_manager.h"
#include "ads/menu_banner.h"
#include "ads/t_money.h"
#include "autopilot/autopilot.h"
#include "autopilot/menu_pilot.h"
#include "economy/buy_gas_ui.h"
#include "economy/coin_controller.h"
#include "economy/customise_menu.h"
#include "economy/vehicle_look.h"
#include "economy/vehicle_select.h"
#include "game/bus_doors.h"
#include "game/bus_lamps.h"
#include "game/destination_sign.h"
#include "game/disable_button_when_levels_complete.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/level_loader.h"
#include "hud/activator.h"
#include "hud/camera_view_label.h"
#include "hud/finish_level.h"
#include "hud/first_drive_hints.h"
#include "hud/guidance_colours.h"
#include "hud/info_box.h"
#include "hud/meaning_colour.h"
#include "hud/sound_cues.h"
#include "hud/trip_hint.h"
#include "hud/ui_controller.h"
#include "map/gesture_target.h"
#include "map/minimap_controller.h"
#include "map/minimap_overlay.h"
#include "map/minimap_ui.h"
#include "map/pick_level_ui.h"
#include "map/trip_route_overlay.h"
#include "menus/drag_icon.h"
#include "menus/loading_bar.h"
#include "menus/main_menu.h"
#include "menus/main_utility.h"
#include "menus/menu_camera.h"
#include "menus/parallax.h"
#include "menus/rotator.h"
#include "menus/sort_order_canvas.h"
#include "menus/start_screen.h"
#include "menus/startup.h"
#include "platform/ads_sdk/local/local_ad_overlay.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/music_track.h"
#include "platform/core/world.h"
#include "platform/gestures/gesture_recognizer.h"
#include "platform/gestures/pan_gesture_recognizer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/save_on_pause.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/dashboard.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "routes/bus_stop_trigger_item.h"
#include "routes/clear_of_vehicle.h"
#include "routes/dur.h"
#include "routes/parking_aid.h"
#include "routes/passenger_walk.h"
#include "routes/route_trail.h"
#include "routes/timer.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"
#include "runtime/settings_panel.h"
#include "runtime/touch/touch_controls.h"
#include "scenes/garage/garage_labels.h"
#include "scenes/kit/build/preview_gestures.h"
#include "scenes/kit/build/shown_from_quality.h"
#include "scenes/kit/build/shown_together.h"
#include "scenes/kit/town/time_of_day.h"
#include "scenes/kit/ui/notice.h"
#include "scenes/shop/garage_coin_trade.h"
#include "traffic/car_lamps.h"
#include "traffic/town_traffic.h"

namespace {

namespace fs = std::filesystem;
using Engine::Component;
using Engine::SceneObject;

// The class name without its namespaces.
std::string ShortName(const std::type_info& type) {
    // __cxa_demangle sets this to 0 on success. On any other value the returned pointer is not a
    // usable name, so the raw mangled name from type.name() is used instead.
    int status = 0;
    // The demangler allocates its result with malloc, so the owner has to release it with free;
    // the default deleter would call delete on it. The text is copied into a std::string before
    // the owner goes out of scope.
    std::unique_ptr<char, decltype(&std::free)> full(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 ? full.get() : type.name();
    // Cutting after the last "::" turns "Zelqor::Game::Level" into "Level", the same form the
    // header scan captures. The two sets of names can be compared only because both leave the
    // namespace out.
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// One row of the list: a component type reduced to run-time values, so that types with no common
// template parameter can stand in one vector and be walked in a loop.
struct ComponentType {
    std::string name;
    // The sizeof of the concrete type, which a Component pointer can no longer tell. AddTo uses it
    // as the end of the address range in which a Ref counts as a field.
    size_t size;
    // A plain function pointer is enough, because the lambda that Type puts here captures nothing;
    // T is already fixed in its body.
    Component& (*addTo)(SceneObject&);
};

template <class T>
ComponentType Type() {
    // The name comes from the type itself, not from a string typed beside it, so a renamed class
    // cannot keep its old name in the list.
    return {ShortName(typeid(T)), sizeof(T),
            [](SceneObject& object) -> Component& { return object.AddComponent<T>(); }};
}

// Every component type the game's headers declare; EveryComponentTypeIsListed names the ones
// missing here.
const std::vector<ComponentType>& AllTypes() {
    // Built once, on the first call, and constant afterwards. The order is free, but it must stay
    // the same during a run: NoCopyPointsIntoItsTemplate uses one index for a row here, for its
    // NewComponent and for the child of the copy.
    static const std::vector<ComponentType> types = {
        Type<Zelqor::Ads::AdConsentManager>(),
        Type<Zelqor::Ads::AdManager>(),
        Type<Zelqor::Ads::AdsController>(),
        Type<Zelqor::Ads::DashboardAds>(),
        Type<Zelqor::Ads::DashboardAdsBinding>(),
        Type<Zelqor::Ads::GarageRewardedManager>(),
        Type<Zelqor::Ads::MenuBanner>(),
        Type<Zelqor::Ads::T_Money>(),
        Type<Zelqor::Autopilot::Autopilot>(),
        Type<Zelqor::Autopilot::GaragePilot>(),
        Type<Zelqor::Autopilot::MenuPilot>(),
        Type<Zelqor::Economy::BuyGasUI>(),
        Type<Zelqor::Economy::CoinController>(),
        Type<Zelqor::Economy::CustomiseMenu>(),
        Type<Zelqor::Economy::VehicleLook>(),
        Type<Zelqor::Economy::VehicleSelect>(),
        Type<Zelqor::Game::BusDoors>(),
        Type<Zelqor::Game::BusLamps>(),
        Type<Zelqor::Game::DestinationSign>(),
        Type<Zelqor::Game::DisableButtonWhenLevelsComplete>(),
        Type<Zelqor::Game::GameController>(),
        Type<Zelqor::Game::Level>(),
        Type<Zelqor::Game::LevelLoader>(),
        Type<Zelqor::Traffic::TownTraffic>(),
        Type<Zelqor::Traffic::CarLamps>(),
        Type<Zelqor::Traffic::SignalHead>(),
        Type<Zelqor::Hud::Activator>(),
        Type<Zelqor::Hud::CameraViewLabel>(),
        Type<Zelqor::Hud::FinishLevel>(),
        Type<Zelqor::Hud::FirstDriveHints>(),
        Type<Zelqor::Hud::GuidanceColours>(),
        Type<Zelqor::Hud::InfoBox>(),
        Type<Zelqor::Hud::MeaningColour>(),
        Type<Zelqor::Hud::SoundCues>(),
        Type<Zelqor::Hud::TripHint>(),
        Type<Zelqor::Hud::UIController>(),
        Type<Zelqor::Map::GestureTarget>(),
        Type<Zelqor::Map::MinimapController>(),
        Type<Zelqor::Map::MinimapOverlay>(),
        Type<Zelqor::Map::MinimapUI>(),
        Type<Zelqor::Map::PickLevelUI>(),
        Type<Zelqor::Map::TripRouteOverlay>(),
        Type<Zelqor::Menus::DragIcon>(),
        Type<Zelqor::Menus::LoadingBar>(),
        Type<Zelqor::Menus::MainMenu>(),
        Type<Zelqor::Menus::MainUtility>(),
        Type<Zelqor::Menus::MenuCamera>(),
        Type<Zelqor::Menus::Parallax>(),
        Type<Zelqor::Menus::Rotator>(),
        Type<Zelqor::Menus::SortOrderCanvas>(),
        Type<Zelqor::Menus::StartScreen>(),
        Type<Zelqor::Menus::Startup>(),
        Type<Engine::Ads::LocalAdOverlay>(),
        Type<Engine::AudioSource>(),
        Type<Engine::MusicTrack>(),
        Type<Engine::Gestures::GestureRecognizer>(),
        Type<Engine::Gestures::PanGestureRecognizer>(),
        Type<Engine::BoxCollider>(),
        Type<Engine::SphereCollider>(),
        Type<Engine::Rigidbody>(),
        Type<Engine::SaveOnPause>(),
        Type<Engine::Animation>(),
        Type<Engine::Camera>(),
        Type<Engine::DirectionalLight>(),
        Type<Engine::Sky>(),
        Type<Engine::MeshRenderer>(),
        Type<Engine::UI::Button>(),
        Type<Engine::UI::Canvas>(),
        Type<Engine::UI::Image>(),
        Type<Engine::UI::KeyShortcut>(),
        Type<Engine::UI::RectTransform>(),
        Type<Engine::UI::Text>(),
        Type<Engine::Vehicle::Dashboard>(),
        Type<Engine::Vehicle::VehicleCamera>(),
        Type<Engine::Vehicle::VehicleController>(),
        Type<Zelqor::Routes::BusStop>(),
        Type<Zelqor::Routes::BusStopTriggerItem>(),
        Type<Zelqor::Routes::ClearOfVehicle>(),
        Type<Zelqor::Routes::dur>(),
        Type<Zelqor::Routes::ParkingAid>(),
        Type<Zelqor::Routes::RouteTrail>(),
        Type<Zelqor::Routes::PassengerWalk>(),
        Type<Zelqor::Routes::Timer>(),
        Type<Zelqor::Routes::Waypoint>(),
        Type<Zelqor::Routes::WaypointsContainer>(),
        Type<Engine::Runtime::SettingsPanel>(),
        Type<Engine::Runtime::TouchControlMover>(),
        Type<Engine::Runtime::TouchControls>(),
        Type<Engine::Runtime::TouchHold>(),
        Type<Engine::Runtime::TouchWheel>(),
        Type<Zelqor::Scenes::GarageCoinTrade>(),
        Type<Zelqor::Scenes::Kit::Notice>(),
        Type<Zelqor::Scenes::VehicleDetails>(),
        Type<Zelqor::Scenes::PreviewGestures>(),
        Type<Zelqor::Scenes::ShownFromQuality>(),
        Type<Zelqor::Scenes::ShownTogether>(),
        Type<Zelqor::Scenes::TimeOfDay>(),
    };
    return types;
}

// The X of every "class X : public ComponentOf<X" in a header of src/ (the most derived type is
// always named there). A type declared in a source file is that file's own business and cannot
// be listed.
std::set<std::string> DeclaredComponentTypes() {
    // Line comments are cut out first, so that a declaration merely mentioned after // is not
    // taken for a real one. Block comments stay in the text and are searched like code.
    const std::regex comment(R"(//[^\n]*)");
    // Group 1 is the class name. "final", "public" and "Engine::" may each be there or not, and \s
    // also matches line breaks, so a declaration wrapped before its base class is still found.
    // ComponentOf< has to be the first base named after the colon.
    const std::regex declaration(
        R"((?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*(?:public\s+)?(?:Engine::)?ComponentOf<)");
    std::set<std::string> names;
    // ZELQOR_SOURCE_DIR has to be defined by the build as the directory that contains src. If src
    // is not there, the iterator throws, so a wrong path fails the test and does not pass for a
    // tree without components.
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(ZELQOR_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".h")
            continue;
        std::stringstream text;
        // The temporary stream lives until the end of this statement, long enough for its buffer
        // to be read. An empty file, or one that cannot be opened, leaves the text empty and so
        // adds no names.
        text << std::ifstream(entry.path()).rdbuf();
        const std::string code = std::regex_replace(text.str(), comment, "");
        // The iterator keeps references into code and declaration, so both are named locals that
        // outlive the loop. The default-constructed end marks that there are no more matches.
        for (std::sregex_iterator it(code.begin(), code.end(), declaration), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// A new component of type on holder, and the Refs among its fields (its containers are empty).
struct NewComponent {
    Component* component = nullptr;
    // These are handles to the Refs inside the component, not copies of what they point to:
    // PointAt on one of them changes the component itself. They are therefore of use only while
    // the component exists.
    std::vector<Engine::AnyRef> fields;
};

// Finds a type's references without knowing its members: the Refs constructed while the component
// is added are recorded, then those whose address lies within the component's own memory are kept.
NewComponent AddTo(SceneObject& holder, const ComponentType& type) {
    NewComponent added;
    Engine::RefRecording made;
    made.NoteWhile([&] { added.component = &type.addTo(holder); });
    // The range starts at the Component base, so it matches the object's memory only if that base
    // lies at the very start of the concrete type.
    const auto begin = reinterpret_cast<uintptr_t>(added.component);
    for (const Engine::AnyRef& ref : made.Noted()) {
        // Unsigned subtraction checks both ends at once. With begin 1000 and size 64, a Ref at
        // 1040 gives 40 and is kept, one at 1064 gives 64 and is dropped, and one at 990 wraps
        // round to a huge number and is dropped too. This leaves out Refs made elsewhere during
        // the same call.
        if (reinterpret_cast<uintptr_t>(ref.Address()) - begin < type.size)
            added.fields.push_back(ref);
    }
    return added;
}

// What the Refs that component holds point to, read from a copy of it: the copy is made with the
// same copy constructor as a clone's, and every Ref in it (in a container too) is noted.
std::vector<Engine::Lifetime*> TargetsHeldBy(const Component& component) {
    Engine::RefRecording made;
    // Declared outside the lambda so that the copy is still alive when the loop below reads its
    // Refs; the noted handles would otherwise lead into freed memory.
    std::unique_ptr<Component> copy;
    made.NoteWhile([&] { copy = component.Clone(); });
    std::vector<Engine::Lifetime*> targets;
    for (const Engine::AnyRef& ref : made.Noted()) {
        // Empty Refs are skipped. A target held by two Refs appears twice, which does no harm to a
        // caller that looks for unwanted ones.
        if (Engine::Lifetime* target = ref.Target())
            targets.push_back(target);
    }
    return targets;
}

}  // namespace

// Guards the list that the next test walks. A type left out of AllTypes would not fail there, it
// would just go untested, so the list is compared with the headers in both directions.
TEST(CloneReferences, EveryComponentTypeIsListed) {
    std::set<std::string> listed;
    for (const ComponentType& type : AllTypes())
        listed.insert(type.name);
    const std::set<std::string> declared = DeclaredComponentTypes();
    for (const std::string& name : declared)
        EXPECT_TRUE(listed.count(name)) << name << " is a component type: add it to AllTypes";
    // The other direction catches a row whose class is no longer declared in the form the scan
    // looks for, which would also show that the pattern has stopped matching.
    for (const std::string& name : listed) {
        EXPECT_TRUE(declared.count(name)) << name << " is listed but no header of src/ declares it";
    }
}

// Works in three passes: fill a template with one holder for each listed type, aim the recorded
// fields inside it, then clone it and look for targets that still belong to the original. The
// aiming has to wait until all holders exist, since a field may need a type that is listed after
// its own.
TEST(CloneReferences, NoCopyPointsIntoItsTemplate) {
    Engine::World world;
    SceneObject& tmpl = world.CreateTemplate("template");
    // Everything in the template, named for the failure messages.
    std::map<Engine::Lifetime*, std::string> inTemplate = {{&tmpl, "the template"}};
    std::vector<NewComponent> added;
    for (const ComponentType& type : AllTypes()) {
        // Switched off, so that neither the component nor its copy runs: only cloning acts.
        SceneObject& holder = world.CreateObject(type.name, &tmpl);
        holder.SetActive(false);
        // Pushed once per row, in list order, so added[i] belongs to AllTypes()[i].
        added.push_back(AddTo(holder, type));
        inTemplate[&holder] = "the object holding " + type.name;
        inTemplate[added.back().component] = type.name;
    }
    // Every field is pointed at something of its type in the template.
    for (size_t i = 0; i < added.size(); ++i) {
        for (const Engine::AnyRef& field : added[i].fields) {
            bool aimed = false;
            // Candidates are tried until PointAt accepts one. The map is ordered by address, so
            // which of several fitting targets is chosen can differ between runs; the check below
            // holds for whichever it is.
            for (auto it = inTemplate.begin(); it != inTemplate.end() && !aimed; ++it)
                aimed = field.PointAt(*it->first);
            // A field left unaimed would prove nothing, because TargetsHeldBy skips empty Refs and
            // the copy would seem to be right. Hence a failure here, not a silent pass.
            EXPECT_TRUE(aimed) << AllTypes()[i].name
                               << " refers to a type the template has nothing of";
        }
    }

    // The whole template is cloned in one call, so that a Ref from one holder to another has a
    // counterpart in the copy to be redirected to.
    SceneObject& copy = world.Instantiate(tmpl);
    for (size_t i = 0; i < added.size(); ++i) {
        std::string intoTemplate;
        // Relies on the copy's children keeping the order in which the holders were made, and on
        // the listed component being the first on its holder.
        for (Engine::Lifetime* target : TargetsHeldBy(*copy.Child(i).Components().front())) {
            // A target counts as wrong when it is one of the originals recorded in the map. They
            // are gathered into one string, so a single failure names them all for that type.
            if (auto it = inTemplate.find(target); it != inTemplate.end())
                intoTemplate += (intoTemplate.empty() ? "" : ", ") + it->second;
        }
        EXPECT_EQ(intoTemplate, "")
            << "the copy of " << AllTypes()[i].name << " refers into the template";
    }
}

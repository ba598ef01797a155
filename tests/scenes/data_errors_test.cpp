// Faults in the data files: each stops loading with one error line that names the file, the
// JSON path and what was expected there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scenes/kit/data/data_error.h"
#include "scenes/kit/data/game_data_loader.h"
#include "tests/platform/prefs/temp_dir.h"
#include "tests/scenes/game_world_fixture.h"

namespace {

using nlohmann::json;
using Zelqor::Scenes::DataError;

// Every case works on copies of these files in a temporary folder, so the shipped ones are only
// read.
const std::filesystem::path kAssets = std::filesystem::path(ZELQOR_SOURCE_DIR) / "assets";

// One row of the table: the file to spoil and the error that must follow. The raw text wins when
// it is set, then the change to the parsed JSON; with neither, the file is deleted, as in
// MissingFile.
struct Fault {
    // Becomes part of the test's name in GoogleTest, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    const char* file;
    // Changes the parsed file; or, with raw set, replaces its text.
    std::function<void(json&)> change;
    const char* raw;
    // Compared in full, while the expected text only has to occur somewhere in what the error
    // says.
    const char* path;
    const char* expected;  // a part of what the error says was expected
};

// The start point of a level or trip moved sideways from its start bay's centre and turned.
json StartPointOff(const Zelqor::Scenes::LevelData& level, float sideways, float turn) {
    // The start point doubles as the bay's pose, which holds as long as the level is not given one
    // that differs from its bay.
    const auto& bay = level.spawn;
    // Turning the offset by the bay's yaw makes sideways run along the bay's own x axis, whichever
    // way the street goes. Added unturned, it would push the point along some bays instead of
    // across them.
    const Engine::Vec3 at =
        bay.position + Engine::Quat::Euler(0, bay.yaw, 0) * Engine::Vec3{sideways, 0, 0};
    // The sum can pass 180 and is then brought back by a full turn: 90 + 180 = 270 becomes -90,
    // while exactly 180 stays. Only the upper end wraps, so a negative turn that ends under -180
    // would be written as it is.
    const float yaw = bay.yaw + turn;
    // Pairs that each begin with a string become a JSON object, whereas {at.x, at.z} becomes an
    // array. The height is dropped, since "at" holds just x and z.
    return {{"at", {at.x, at.z}}, {"yaw", yaw > 180 ? yaw - 360 : yaw}};
}

// GoogleTest finds this through the namespace it shares with Fault and prints the row's name,
// where it would otherwise show the bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

// All four files are copied, so the one a case spoils afterwards is the only one at fault.
// copy_file throws when the target exists, so the folder must not hold them yet.
void CopyAssets(const ZelqorTest::TempDir& dir) {
    for (const char* name : {"town.json", "stops.json", "levels.json", "vehicles.json"})
        std::filesystem::copy_file(kAssets / name, dir / name);
}

// Loads the folder and takes the DataError apart: first its file, path and expectation, then the
// whole line. An exception of another type is not caught here and reaches GoogleTest, which fails
// the test.
void ExpectOneDataError(const ZelqorTest::TempDir& dir, const std::filesystem::path& target,
                        const std::string& path, const std::string& expected) {
    try {
        Zelqor::Scenes::LoadGameData(dir.Path());
        FAIL() << "the data loaded";
    } catch (const DataError& error) {
        const std::string line = error.what();
        // The error has to carry the full path inside the temporary folder, not the bare file
        // name.
        EXPECT_EQ(error.File(), target.string());
        EXPECT_EQ(error.Path(), path) << line;
        EXPECT_NE(error.Expected().find(expected), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
        // With 0 as its second argument rfind can match only at the very start, so this checks how
        // the line begins. For the WrongType row that is the path of levels.json followed by ":
        // $.levels[3].coins: expected ".
        EXPECT_EQ(line.rfind(target.string() + ": " + path + ": expected ", 0), 0u) << line;
    }
}

// The rows run as the suite Rows/DataErrors, which keeps them apart from the plain TEST further
// down that uses the same suite name.
class DataErrors : public ::testing::TestWithParam<Fault> {};

// Each row gets a folder of its own, spoils one file there and leaves the loading and checking to
// ExpectOneDataError.
TEST_P(DataErrors, NameTheFileThePathAndWhatWasExpected) {
    const Fault& fault = GetParam();
    ZelqorTest::TempDir dir;
    CopyAssets(dir);
    const auto target = dir / fault.file;
    if (fault.raw) {
        ZelqorTest::WriteFile(target, fault.raw);
    } else if (fault.change) {
        // Writing the document back sorts the keys of its objects and changes the spacing, but
        // arrays keep their order, so the indexes in the expected paths still hold.
        json document = json::parse(ZelqorTest::ReadFile(target));
        fault.change(document);
        ZelqorTest::WriteFile(target, document.dump(2));
    } else {
        std::filesystem::remove(target);
    }
    ExpectOneDataError(dir, target, fault.path, fault.expected);
}

// The paths count from 0 and depend on the order of the shipped data, so adding or moving an entry
// there can mean changing a row here. A pushed entry lands behind the existing ones: lights[5]
// takes five lights before it, crossings[6] six crossings. In Malformed, column 21 is the closing
// brace that stands where the value of "id" should be.
INSTANTIATE_TEST_SUITE_P(
    Rows, DataErrors,
    ::testing::Values(
        Fault{"MissingFile", "levels.json", nullptr, nullptr, "$", "a readable file"},
        Fault{"Malformed", "stops.json", nullptr, "{\"places\": [ {\"id\": }", "$",
              "one JSON document (parse error at line 1, column 21"},
        Fault{"WrongType", "levels.json", [](json& d) { d["levels"][3]["coins"] = "lots"; },
              nullptr, "$.levels[3].coins", "a coin reward"},
        Fault{"MissingField", "vehicles.json",
              [](json& d) { d["vehicles"][1]["handling"].erase("brakeForce"); }, nullptr,
              "$.vehicles[1].handling.brakeForce", "but it is missing"},
        Fault{"UnknownStop", "levels.json", [](json& d) { d["levels"][2]["end"] = "airport"; },
              nullptr, "$.levels[2].end", "the id of a stop in stops.json, got \"airport\""},
        Fault{"UnknownTrip", "stops.json",
              [](json& d) { d["places"][4]["trips"][1] = "moon-trip"; }, nullptr,
              "$.places[4].trips[1]", "the id of a trip in levels.json"},
        Fault{"UnknownVehicle", "vehicles.json", [](json& d) { d["garage"][2] = "tram"; }, nullptr,
              "$.garage[2]", "the id of a vehicle in $.vehicles"},
        Fault{"UnknownNode", "town.json", [](json& d) { d["roads"]["streets"][5][1] = "Z9"; },
              nullptr, "$.roads.streets[5][1]", "the id of a node"},
        Fault{"StreetNotAlongAnAxis", "town.json",
              [](json& d) {
                  // The node's new place is valid in itself. What breaks is a street that ends
                  // there and now runs aslant, so the path names the street and not the node.
                  d["roads"]["nodes"]["C3"] = {5, 0};
              },
              nullptr, "$.roads.streets[28]", "along the x or the z axis"},
        Fault{"NoStreetBetweenTheNodes", "stops.json",
              [](json& d) {
                  // Two strings in a single pair of braces become a JSON array, the form a street
                  // has in these files.
                  d["places"][0]["stops"][0]["street"] = {"B2", "D4"};
              },
              nullptr, "$.places[0].stops[0].street", "a street in town.json"},
        Fault{"StopTooNearAJunction", "stops.json",
              [](json& d) { d["places"][1]["stops"][1]["along"] = 20; }, nullptr,
              "$.places[1].stops[1].along", "metres past the first node's centre from 44"},
        Fault{"BuildingOnARoad", "town.json",
              [](json& d) {
                  d["buildings"][7]["at"] = {-120, -50};
              },
              nullptr, "$.buildings[7].at", "clear of the street"},
        Fault{"LandmarkOfAnUnknownKind", "town.json",
              [](json& d) { d["landmarks"][1]["kind"] = "castle"; }, nullptr,
              "$.landmarks[1].kind", "a landmark: \"station\", \"townHall\" or \"park\""},
        Fault{"LandmarkOnAStreet", "town.json",
              [](json& d) {
                  // The street B2-C2 runs along z -110, so the landmark's middle lies 10 m beside
                  // its centre line.
                  d["landmarks"][0]["at"] = {-60, -100};
              },
              nullptr, "$.landmarks[0].at", "a landmark's place clear of the street B2-C2"},
        Fault{"LandmarkOverABuilding", "town.json",
              [](json& d) {
                  d["landmarks"][2]["at"] = {-200, -180};
              },
              nullptr, "$.landmarks[2].at", "clear of the buildings, the trees and the other"},
        Fault{"LandmarkOffTheGround", "town.json",
              [](json& d) {
                  d["landmarks"][2]["at"] = {440, 300};
              },
              nullptr, "$.landmarks[2].at", "wholly on the ground"},
        Fault{"LightsAtAnUnknownNode", "town.json", [](json& d) { d["roads"]["lights"][1] = "Q7"; },
              nullptr, "$.roads.lights[1]", "the id of a node"},
        Fault{"LightsWhereAStreetOnlyBends", "town.json",
              [](json& d) { d["roads"]["lights"].push_back("A1"); }, nullptr, "$.roads.lights[5]",
              "a junction where three or more streets meet"},
        Fault{"LightsListedTwice", "town.json",
              [](json& d) { d["roads"]["lights"].push_back("C2"); }, nullptr, "$.roads.lights[5]",
              "a node not already listed"},
        Fault{"CrossingOnNoStreet", "town.json",
              [](json& d) {
                  d["roads"]["crossings"][2]["street"] = {"A2", "C2"};
              },
              nullptr, "$.roads.crossings[2].street", "a street [from node, to node]"},
        Fault{"CrossingInAJunction", "town.json",
              [](json& d) { d["roads"]["crossings"][3]["along"] = 10; }, nullptr,
              "$.roads.crossings[3].along", "between the junctions"},
        Fault{"TwoCrossingsTooClose", "town.json",
              [](json& d) {
                  // Named the other way round: 120 - 80 m from B2 is 10 m from the first one.
                  d["roads"]["crossings"].push_back({{"street", {"C2", "B2"}}, {"along", 80}});
              },
              nullptr, "$.roads.crossings[6].along", "at least 20 m from the street's other"},
        Fault{"StopNextToACrossing", "stops.json",
              [](json& d) { d["places"][0]["stops"][0]["along"] = 44; }, nullptr,
              "$.places[0].stops[0].along", "from the middle of the street's zebra"},
        Fault{"ZeroTimeLimit", "levels.json",
              [](json& d) {
                  // The limit is minutes and seconds together, so both go to 0; with one left as
                  // it was, the sum could still be above zero.
                  d["trips"][0]["minutes"] = 0;
                  d["trips"][0]["seconds"] = 0;
              },
              nullptr, "$.trips[0].seconds", "a time limit above 0:00"},
        Fault{"DeepWrongValue", "levels.json",
              [](json& d) { d["levels"][3]["coins"] = json::parse("[[[[[[[[1]]]]]]]]"); }, nullptr,
              "$.levels[3].coins", "got [[[[...]]]]"},
        Fault{"TripStartPointPartlyInTheBay", "levels.json",
              [](json& d) {
                  // Content() is called inside the lambda, so the shipped data is loaded when the
                  // row runs and not while the tests are being registered.
                  d["trips"][0]["spawn"] = StartPointOff(ScenesTest::Content()->trips[0], 1.0f, 0);
              },
              nullptr, "$.trips[0].spawn", "wholly inside the start stop's bay"},
        Fault{"LevelStartPointTurnedRound", "levels.json",
              [](json& d) {
                  // The place stays exactly right and only the heading is reversed, so the
                  // position cannot be what fails.
                  d["levels"][2]["spawn"] = StartPointOff(ScenesTest::Content()->levels[2], 0, 180);
              },
              nullptr, "$.levels[2].spawn", "facing its front"},
        Fault{"BadColour", "vehicles.json",
              [](json& d) { d["vehicles"][0]["colors"]["stripe"] = "blue"; }, nullptr,
              "$.vehicles[0].colors.stripe", "a colour \"#RRGGBB\""},
        Fault{"ThreeDoors", "vehicles.json", [](json& d) { d["vehicles"][2]["doors"] = 3; },
              nullptr, "$.vehicles[2].doors", "1 (front) or 2 (front and middle)"},
        Fault{"TripFromAnotherPlace", "stops.json",
              [](json& d) { d["places"][0]["trips"][0] = "harbour-central"; }, nullptr,
              "$.places[0].trips[0]", "starts at one of this place's stops"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

// Faults the JSON library itself meets, and files that are no data at all.
struct FileFault {
    // Shown only in the trace of a failure, so unlike the names in Fault it may contain spaces.
    const char* name;
    const char* file;
    // Works on the file itself, because a parsed document can hold neither a number beyond a
    // double's range nor the same key twice, let alone be a pipe or a folder.
    std::function<void(const std::filesystem::path&)> make;
    // A string that owns its text, since PathOfNested builds one at run time and a bare pointer to
    // it would dangle.
    std::string path;
    const char* expected;
};

// Nested(3) gives "[[[]]]".
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

// The outermost array is "$" itself and each step inwards adds one "[0]". PathOfNested(32)
// therefore names the 33rd array, the first one beyond the limit of 32.
std::string PathOfNested(int depth) {
    std::string path = "$";
    for (int i = 0; i < depth; ++i)
        path += "[0]";
    return path;
}

// Replaces the first occurrence only, which for "coins" falls in the first level. The old value
// stays behind the inserted text: "coins": 50 turns into "coins": 1e309, "x": 50, so the number is
// the only thing wrong with the JSON.
void Edit(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = ZelqorTest::ReadFile(file);
    const auto at = text.find(from);
    // Ends Edit alone: the file stays untouched and the caller goes on, so the load that follows
    // reports a second failure.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    ZelqorTest::WriteFile(file, text);
}

TEST(DataErrors, FaultsTheJsonReaderMeetsAndFilesThatAreNoData) {
    const std::vector<FileFault> faults = {
        {"number too large in levels.json", "levels.json",
         [](const auto& f) { Edit(f, "\"coins\": ", "\"coins\": 1e309, \"x\": "); }, "$",
         "one JSON document (number overflow"},
        {"number too large in town.json", "town.json",
         [](const auto& f) { ZelqorTest::WriteFile(f, "{\"roads\": 1e309}"); }, "$",
         "one JSON document (number overflow"},
        {"number too large in stops.json", "stops.json",
         [](const auto& f) { ZelqorTest::WriteFile(f, "[-1e309]"); }, "$",
         "one JSON document (number overflow"},
        {"number too large in vehicles.json", "vehicles.json",
         [](const auto& f) { ZelqorTest::WriteFile(f, "{\"vehicles\": [{\"price\": 2e400}]}"); },
         "$", "one JSON document (number overflow"},
        {"nesting deeper than any data", "levels.json",
         [](const auto& f) { ZelqorTest::WriteFile(f, Nested(100000)); }, PathOfNested(32),
         "no more than 32 arrays and objects inside each other"},
        {"the same key twice", "levels.json",
         [](const auto& f) { Edit(f, "\"coins\": ", "\"coins\": 100, \"coins\": "); },
         "$.levels[0]", "each key once, but \"coins\" is given twice"},
        {"a link to an endless device", "stops.json",
         [](const auto& f) {
             // The copy has to go first, as creating a link fails where a file already exists. The
             // pipe and the folder below need the same.
             std::filesystem::remove(f);
             // Reading /dev/zero never reaches an end, so the loader has to judge what the link
             // points to before it reads.
             std::filesystem::create_symlink("/dev/zero", f);
         },
         "$", "a regular file, not a character device"},
        {"a pipe", "vehicles.json",
         [](const auto& f) {
             std::filesystem::remove(f);
             // Nothing writes to this pipe, so an ordinary open for reading would wait forever and
             // hang the test instead of failing it.
             ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
         },
         "$", "a regular file, not a pipe"},
        {"a folder", "town.json",
         [](const auto& f) {
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         },
         "$", "a regular file, not a folder"},
        {"a file far too large", "town.json",
         [](const auto& f) { std::filesystem::resize_file(f, 17u << 20); }, "$",
         "a file of at most 16 MiB"},
    };
    for (const FileFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new folder for each fault, or the pipe or folder left by one would still be there for
        // the next.
        ZelqorTest::TempDir dir;
        CopyAssets(dir);
        const auto target = dir / fault.file;
        fault.make(target);
        ExpectOneDataError(dir, target, fault.path, fault.expected);
    }
}

// Town and stops are each well formed after the edit; only the two together with the levels show
// that a route is impossible. The error is therefore expected in levels.json, which is copied
// unchanged.
TEST(DataErrorsReachable, AnEndStopNoRoadLeadsTo) {
    // The harbour moves to a square of streets of its own that no road joins to the town.
    ZelqorTest::TempDir dir;
    for (const char* name : {"levels.json", "vehicles.json"})
        std::filesystem::copy_file(kAssets / name, dir / name);
    json town = json::parse(ZelqorTest::ReadFile(kAssets / "town.json"));
    json& nodes = town["roads"]["nodes"];
    // The corners form a square with sides of 120 m along the x and z axes, because a slanting
    // street would be refused before any route is looked for.
    nodes["X1"] = {300, 300};
    nodes["X2"] = {420, 300};
    nodes["X3"] = {420, 420};
    nodes["X4"] = {300, 420};
    // The first pair is spelled out to give the list its type; the others follow it. Together the
    // four streets close the ring.
    for (auto [a, b] : {std::pair{"X1", "X2"}, {"X2", "X3"}, {"X3", "X4"}, {"X4", "X1"}})
        town["roads"]["streets"].push_back({a, b});
    ZelqorTest::WriteFile(dir / "town.json", town.dump());
    json stops = json::parse(ZelqorTest::ReadFile(kAssets / "stops.json"));
    // Both stops move to the same new street, named from opposite ends so that they serve opposite
    // directions. Their "along" values stay as shipped.
    stops["places"][1]["stops"][0]["street"] = {"X1", "X2"};
    stops["places"][1]["stops"][1]["street"] = {"X2", "X1"};
    ZelqorTest::WriteFile(dir / "stops.json", stops.dump());
    try {
        Zelqor::Scenes::LoadGameData(dir.Path());
        FAIL() << "the data loaded";
    } catch (const DataError& error) {
        // Level 3 is the first to end at the harbour.
        EXPECT_EQ(error.File(), (dir / "levels.json").string());
        EXPECT_EQ(error.Path(), "$.levels[2].end") << error.what();
        EXPECT_NE(error.Expected().find("can be reached along the roads"), std::string::npos)
            << error.what();
    }
}

}  // namespace

/*
 * Turns a path into a parsed JSON document in stages, each of which must pass before the next: the
 * kind and size of the file are checked, its bytes are read whole, a SAX walk examines the shape,
 * and only then is the tree built. The text is therefore parsed twice, and the second parse works
 * on text already known to be shallow and free of repeated keys. Faults are thrown as DataError
 * under the shown name, and those of the shape walk carry the JSON path reached at that moment.
 */
#include "scenes/kit/data/json_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "scenes/kit/data/data_error.h"
#include "scenes/kit/data/json_node.h"

namespace Zelqor::Scenes {
namespace {

using nlohmann::json;

std::string KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::character:
            return "a character device";
        case std::filesystem::file_type::block:
            return "a block device";
        case std::filesystem::file_type::fifo:
            return "a pipe";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return "a special file";
    }
}

// A device or a pipe would be read for ever, or block for ever, before parsing could start.
void RequireRegularFile(const std::filesystem::path& path, const std::string& shownName) {
    std::error_code ec;
    // status() follows symbolic links, so a link to an ordinary file is accepted.
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found || ec)
        return;  // the read that follows says why it cannot be read
    if (!std::filesystem::is_regular_file(status))
        throw DataError(shownName, "$", "a regular file, not " + KindOf(status.type()));
    // Exactly 16 MiB still passes. A size query that fails yields the largest uintmax_t, so it is
    // refused here too.
    if (std::filesystem::file_size(path, ec) > kLargestDataFile)
        throw DataError(shownName, "$", "a file of at most 16 MiB");
}

std::string ReadText(const std::filesystem::path& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Copied before the message is built, because later library calls may overwrite errno.
        const int error = errno;
        throw DataError(shownName, "$",
                        std::string("a readable file (") +
                            (error ? std::strerror(error) : "cannot be opened") + ")");
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets failbit on text, but str() still returns an empty
    // string, which the parser then refuses.
    text << in.rdbuf();
    return text.str();
}

// Walks the document as the JSON library reads it, before any value is built, keeping the path
// of where it is: refuses nesting past kDeepestNesting and a key given twice in one object.
class ShapeCheck : public nlohmann::json_sax<json> {
  public:
    explicit ShapeCheck(const std::string& shownName) : file_(shownName) {}

    // Plain values pass through Value() only so that the enclosing array's counter moves on;
    // without that, the object in [1, 2, {}] would be named $[0] instead of $[2].
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        Level& object = levels_.back();
        // Each open object has its own set, so the same key may appear again in a nested or
        // neighbouring object.
        if (!object.keys.insert(key).second) {
            throw DataError(file_, object.path,
                            "each key once, but \"" + key + "\" is given twice");
        }
        // Kept for the value event that follows the key, which is where Here() picks it up.
        next_ = JsonMemberPath(object.path, key);
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        throw DataError(file_, "$", "one JSON document (" + LibraryDetail(error.what()) + ")");
    }

    // The library's message carries the line and column of the fault.
    static std::string LibraryDetail(std::string message) {
        // The bracketed prefix spells it "parse_error", with an underscore, so the search lands on
        // the readable part.
        if (const auto at = message.find("parse error"); at != std::string::npos)
            return message.substr(at);
        // Other faults lose only their prefix: "[json.exception.out_of_range.406] number overflow"
        // becomes "number overflow".
        if (const auto at = message.find("] "); at != std::string::npos)
            return message.substr(at + 2);
        return message;
    }

  private:
    // One array or object that is still open. items counts the elements started so far and moves
    // only for arrays; keys is filled only for objects.
    struct Level {
        std::string path;
        bool object;
        size_t items = 0;
        std::set<std::string, std::less<>> keys;
    };

    // Where the value that starts now sits.
    std::string Here() {
        if (levels_.empty())
            return "$";
        Level& level = levels_.back();
        if (level.object)
            return next_;
        // Counts the element as it names it, so Here() must run exactly once for each value that
        // starts.
        return level.path + "[" + std::to_string(level.items++) + "]";
    }

    bool Value() {
        Here();
        return true;
    }

    bool Open(bool object) {
        std::string path = Here();
        // levels_ holds the containers already open, so 32 may be nested and opening the 33rd
        // fails.
        if (static_cast<int>(levels_.size()) == kDeepestNesting) {
            throw DataError(file_, path,
                            "no more than " + std::to_string(kDeepestNesting) +
                                " arrays and objects inside each other");
        }
        levels_.push_back({std::move(path), object, 0, {}});
        return true;
    }

    bool Close() {
        // next_ needs no restoring: inside an object, another key event comes before the next
        // value.
        levels_.pop_back();
        return true;
    }

    // Only a reference is kept, so the name must outlive the check.
    const std::string& file_;
    std::vector<Level> levels_;
    std::string next_;
};

}  // namespace

json ParseJsonFile(const std::filesystem::path& path, const std::string& shownName) {
    RequireRegularFile(path, shownName);
    const std::string text = ReadText(path, shownName);
    ShapeCheck check(shownName);
    try {
        // The returned flag is not needed, since each callback either returns true or throws.
        json::sax_parse(text, &check);
        return json::parse(text);
    } catch (const json::exception& error) {
        // Whatever the library finds wrong, a number out of range included, is a data fault.
        throw DataError(shownName, "$",
                        "one JSON document (" + ShapeCheck::LibraryDetail(error.what()) + ")");
    }
}

}  // namespace Zelqor::Scenes

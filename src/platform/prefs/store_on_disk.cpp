/*
 * Inspects, moves and describes the files of a preference store without going through SQLite. Look
 * takes a snapshot of the main file and its journals, and the object's answers rest on that
 * moment, not on the disk as it is later, so it must run before SQLite touches the path. The free
 * functions need no snapshot and work from the path alone.
 */
#include "platform/prefs/store_on_disk.h"

#include <unistd.h>

#include <cctype>
#include <ctime>
#include <fstream>
#include <string_view>
#include <system_error>

namespace Engine {
namespace {

// journalFound_ is indexed in this order, and Look and LogFound rely on entry 0 being the
// write-ahead log.
constexpr std::array<const char*, 3> kJournals = {"-wal", "-shm", "-journal"};
// The byte of the file header that names the oldest SQLite able to write the file.
constexpr std::streamoff kWriteVersionOffset = 18;
// The highest write version SQLite writes (2: write-ahead log).
constexpr int kHighestWriteVersion = 2;

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A file that is missing or shorter than 19 bytes fails the read and gives 0, which is below the
// limit WhyNotWritable compares with.
int HeaderWriteVersion(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char version = 0;
    in.seekg(kWriteVersionOffset);
    in.read(&version, 1);
    return in ? static_cast<unsigned char>(version) : 0;
}

bool Writable(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) == 0;
}

}  // namespace

StoreOnDisk StoreOnDisk::Look(const std::filesystem::path& path) {
    StoreOnDisk found;
    found.path_ = path;
    std::error_code ec;
    for (size_t i = 0; i < kJournals.size(); ++i)
        found.journalFound_[i] = std::filesystem::exists(WithSuffix(path, kJournals[i]), ec);
    const auto status = std::filesystem::status(path, ec);
    const bool noMainFile = status.type() == std::filesystem::file_type::not_found;
    const bool emptyMainFile = std::filesystem::is_regular_file(status) &&
                               std::filesystem::file_size(path, ec) == 0 && !ec;
    const auto log = WithSuffix(path, "-wal");
    // An empty main file beside a log with bytes in it is not blank, since commits may exist only
    // in the log. A size that cannot be read counts as holding something.
    const bool logHoldsNothing =
        !found.journalFound_[0] || (std::filesystem::file_size(log, ec) == 0 && !ec);
    found.blank_ = (noMainFile || emptyMainFile) && logHoldsNothing;
    return found;
}

void StoreOnDisk::RemoveJournalsMadeSince() const {
    std::error_code ec;
    for (size_t i = 0; i < kJournals.size(); ++i) {
        if (!journalFound_[i])
            std::filesystem::remove(WithSuffix(path_, kJournals[i]), ec);
    }
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
    const std::string stamp = ".damaged-" + TimeStamp();
    std::filesystem::path aside = WithSuffix(path, stamp);
    std::error_code ec;
    // The first name taken within the same second gets "-2". A leftover log under the new name
    // also counts as taken, since SQLite would pair it with the moved file.
    for (int n = 2; std::filesystem::exists(aside, ec) ||
                    std::filesystem::exists(WithSuffix(aside, "-wal"), ec);
         ++n) {
        aside = WithSuffix(path, stamp + "-" + std::to_string(n));
    }
    // The main file goes first: if it cannot be moved, its journals stay beside it.
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // The journals belong to the damaged file; left behind they would be replayed into the
    // fresh one.
    for (const char* journal : kJournals) {
        const auto from = WithSuffix(path, journal);
        if (!std::filesystem::exists(from, ec))
            continue;
        std::filesystem::rename(from, WithSuffix(aside, journal), ec);
        if (ec) {
            error = "could not move " + from.string() + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

std::string ImmutableUri(const std::filesystem::path& path) {
    constexpr const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Characters such as '?', '#' and '%' have a meaning in a URI, so they are escaped. A space,
    // 0x20, splits into 2 and 0 and becomes %20. The unsigned type keeps bytes above 127 from
    // indexing kHex with a negative number.
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

std::string WhyNotWritable(const std::filesystem::path& path, const std::string& sqliteSays) {
    if (!Writable(path))
        return "the file is read-only";
    // A bare file name has no parent path and lies in the current folder. The folder matters
    // because SQLite makes its journals there.
    const auto folder = path.has_parent_path() ? path.parent_path() : ".";
    if (!Writable(folder))
        return "its folder is read-only";
    if (HeaderWriteVersion(path) > kHighestWriteVersion)
        return "its format is newer than this build of SQLite can write";
    return sqliteSays;
}

}  // namespace Engine

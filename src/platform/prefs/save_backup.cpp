/*
 * Turns the whole preference store into a text backup and back. Export writes a title, a format
 * number, an entry count, one line per entry and a SHA-256 line over all of that. Import reads and
 * checks the complete text before it touches the store, writes the present entries to a file
 * beside a disk-backed store, then replaces the entries and saves. Helpers report errors as
 * fragments such as "cannot be opened for writing", and ExportSave and ImportSave put the file's
 * name in front.
 */
#include "platform/prefs/save_backup.h"

#include <openssl/evp.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

constexpr std::string_view kTitleLine = "Zelqor Bus save";
constexpr std::string_view kChecksumTag = "sha256 ";
// A SHA-256 digest is 32 bytes, and Hex writes two digits for each.
constexpr size_t kChecksumDigits = 64;

// Keys and texts are written as hex so that a space or line break inside them cannot be taken for
// a separator. "Sea" becomes 536561.
std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// Accepts only the lowercase digits that Hex writes; an uppercase letter gives -1 and makes
// FromHex refuse the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Gives an empty string when the digest fails. CheckedBody compares against exactly 64 digits, so
// that result can never pass as a match.
std::string Sha256(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    return Hex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

// The number must fill the whole text: "12x", an empty text and a value too large for T all fail.
// A leading plus sign or space fails too.
template <class T>
bool ParseWhole(std::string_view text, T& value, int base = 10) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value, base);
    return !text.empty() && ec == std::errc() && stop == end;
}

std::string EntryLine(const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value))
        return "int " + Hex(key) + " " + std::to_string(*i);
    // Floats travel as their bit pattern, so they come back exactly, with no decimal rounding: 1.0
    // is written as 3f800000. The buffer holds those eight digits and the closing zero.
    if (const float* f = std::get_if<float>(&value)) {
        char bits[9];
        std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<std::uint32_t>(*f));
        return "float " + Hex(key) + " " + bits;
    }
    return "text " + Hex(key) + " " + Hex(std::get<std::string>(value));
}

// "<type> <key hex> <value>" into entries; false for anything else.
bool ReadEntry(std::string_view line, SaveEntries& entries) {
    const size_t first = line.find(' ');
    // Only the first two spaces separate fields. An empty text value still reads, because its line
    // ends with the second space and the value after it is empty.
    const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos)
        return false;
    const std::string_view type = line.substr(0, first);
    const std::string_view value = line.substr(second + 1);
    const std::optional<std::string> key = FromHex(line.substr(first + 1, second - first - 1));
    // A repeated key makes the entry unreadable rather than letting one of the two values win
    // silently.
    if (!key || entries.contains(*key))
        return false;
    if (type == "int") {
        int number = 0;
        if (!ParseWhole(value, number))
            return false;
        entries.emplace(*key, number);
    } else if (type == "float") {
        std::uint32_t bits = 0;
        if (value.size() != 8 || !ParseWhole(value, bits, 16))
            return false;
        entries.emplace(*key, std::bit_cast<float>(bits));
    } else if (type == "text") {
        std::optional<std::string> text = FromHex(value);
        if (!text)
            return false;
        entries.emplace(*key, std::move(*text));
    } else {
        return false;
    }
    return true;
}

// The line break at the very end adds no empty line: "a\nb\n" gives two lines, though a blank line
// between others counts. The views point into text, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// The body of a backup: everything before its checksum line, once that line matches it.
std::optional<std::string_view> CheckedBody(std::string_view text, std::string& error) {
    if (text.empty() || text.back() != '\n') {
        error = "is cut short (its last line is missing)";
        return std::nullopt;
    }
    // Searches from before the final line break, to find the one that ends the line above the
    // checksum. If there is none, lastLine + 1 wraps to 0 and the substr stays in range until the
    // check below refuses the text.
    const size_t lastLine = text.rfind('\n', text.size() - 2);
    const std::string_view checksum = text.substr(lastLine + 1, text.size() - lastLine - 2);
    if (lastLine == std::string_view::npos || !checksum.starts_with(kChecksumTag) ||
        checksum.size() != kChecksumTag.size() + kChecksumDigits) {
        error = "is cut short (it has no checksum at its end)";
        return std::nullopt;
    }
    // The body keeps its last line break, because SealSaveBackupBody hashed it with that break
    // included.
    const std::string_view body = text.substr(0, lastLine + 1);
    if (checksum.substr(kChecksumTag.size()) != Sha256(body)) {
        error = "is damaged (its checksum does not match its content)";
        return std::nullopt;
    }
    return body;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The time stamp counts whole seconds, so two imports within one second would share a name. The
// second then gets "-2", the next "-3".
std::filesystem::path FreeAsideName(const std::filesystem::path& store) {
    const std::string base = store.string() + ".before-import-" + TimeStamp();
    std::filesystem::path name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // Binary mode keeps line breaks as single bytes on every platform, as the checksum covers the
    // exact bytes.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot be opened for writing";
        return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a full disk may show up only here. The stream is
    // therefore tested after the close.
    out.close();
    if (!out) {
        error = "could not be written whole";
        return false;
    }
    return true;
}

// Clearing first removes entries that the new set lacks. Since that empties the store's own map,
// entries must not be a reference to store.Entries(); ImportSave passes separate copies.
void ReplaceEntries(PreferenceStore& store, const SaveEntries& entries) {
    store.DeleteAll();
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

std::string WriteSaveBackup(const SaveEntries& entries) {
    std::string body = std::string(kTitleLine) + "\nformat " + std::to_string(kSaveBackupFormat) +
                       "\nentries " + std::to_string(entries.size()) + "\n";
    for (const auto& [key, value] : entries)
        body += EntryLine(key, value) + "\n";
    return SealSaveBackupBody(std::move(body));
}

std::string SealSaveBackupBody(std::string body) {
    const std::string checksum = Sha256(body);
    return body + std::string(kChecksumTag) + checksum + "\n";
}

// The checks run from the outside in: title, checksum, format, count, entries. The format comes
// before the count and entries so that a newer layout is reported as newer instead of damaged.
std::optional<SaveEntries> ReadSaveBackup(std::string_view text, std::string& error) {
    if (!text.starts_with(std::string(kTitleLine) + "\n")) {
        error = "is not a Zelqor Bus save";
        return std::nullopt;
    }
    const std::optional<std::string_view> body = CheckedBody(text, error);
    if (!body)
        return std::nullopt;
    const std::vector<std::string_view> lines = Lines(*body);
    int format = 0;
    // Requiring three lines here also keeps lines.size() - 3 below from wrapping around. A backup
    // with "entries 2" must have five lines in its body.
    if (lines.size() < 3 || !lines[1].starts_with("format ") ||
        !ParseWhole(lines[1].substr(7), format) || format < 1) {
        error = "is damaged (no format version)";
        return std::nullopt;
    }
    if (format > kSaveBackupFormat) {
        error = "was written by a newer version of the game (format " + std::to_string(format) +
                ", this one reads " + std::to_string(kSaveBackupFormat) + ")";
        return std::nullopt;
    }
    size_t count = 0;
    if (!lines[2].starts_with("entries ") || !ParseWhole(lines[2].substr(8), count) ||
        count != lines.size() - 3) {
        error = "is damaged (its number of entries does not match)";
        return std::nullopt;
    }
    SaveEntries entries;
    for (size_t i = 3; i < lines.size(); ++i) {
        if (!ReadEntry(lines[i], entries)) {
            // Entries are counted from 1 in the message, so line index 3 is entry 1.
            error = "is damaged (entry " + std::to_string(i - 2) + " cannot be read)";
            return std::nullopt;
        }
    }
    return entries;
}

// Exports the entries in memory, including changes that have not been saved to the store's file
// yet.
bool ExportSave(const PreferenceStore& store, const std::filesystem::path& file,
                std::string& error) {
    if (!WriteWhole(file, WriteSaveBackup(store.Entries()), error)) {
        error = "The save backup " + Quoted(file) + " " + error;
        return false;
    }
    return true;
}

// Returns false with the store's entries as they were, whichever step fails. The order matters:
// the backup is checked in full, then the present progress is kept aside, and only then is the
// store changed.
bool ImportSave(PreferenceStore& store, const std::filesystem::path& file, std::string& error,
                std::filesystem::path* keptAside) {
    // A folder opens as a stream but throws on the first read.
    if (std::error_code kind; std::filesystem::is_directory(file, kind)) {
        error = "The save backup " + Quoted(file) + " is a folder, not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "The save backup " + Quoted(file) + " cannot be opened";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "The save backup " + Quoted(file) + " cannot be read";
        return false;
    }
    std::string why;
    std::optional<SaveEntries> entries = ReadSaveBackup(text, why);
    if (!entries) {
        error = "The save backup " + Quoted(file) + " " + why + "; nothing was changed";
        return false;
    }
    // A memory store has no path, so it takes the import without a file kept aside and without a
    // save. A store with a path but no file behind it is refused, as the import would be gone
    // after this run.
    const bool onDisk = !store.Path().empty();
    if (onDisk && !store.SavesToDisk()) {
        error = "The preference store " + Quoted(store.Path()) +
                " cannot be written; nothing was changed";
        return false;
    }
    if (onDisk) {
        const std::filesystem::path aside = FreeAsideName(store.Path());
        if (!WriteWhole(aside, WriteSaveBackup(store.Entries()), why)) {
            error = "The present progress could not be kept aside in " + Quoted(aside) + " (" +
                    why + "); nothing was changed";
            return false;
        }
        // Set as soon as the file exists, so the caller gets its name even if the save further
        // down fails.
        if (keptAside)
            *keptAside = aside;
    }
    // This has to be a copy, because Entries returns the live map that ReplaceEntries is about to
    // clear.
    const SaveEntries before = store.Entries();
    ReplaceEntries(store, *entries);
    if (onDisk && !store.Save()) {
        // The commit is one transaction: the file still holds the old progress, and so must
        // the memory, or the next save would write the refused import after all.
        ReplaceEntries(store, before);
        error = "The preference store " + Quoted(store.Path()) +
                " could not be saved; nothing was changed";
        return false;
    }
    return true;
}

}  // namespace Engine

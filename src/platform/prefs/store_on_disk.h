// The files of a preference store on disk: the main file and the journals SQLite keeps beside
// it ("-wal", "-shm", "-journal").
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace Engine {

class StoreOnDisk {
  public:
    // What is there now.
    static StoreOnDisk Look(const std::filesystem::path& path);

    // Nothing to lose: no main file, or an empty one with no write-ahead log holding anything.
    bool Blank() const { return blank_; }
    // Whether a write-ahead log was there: without one, every commit is in the main file.
    bool LogFound() const { return journalFound_[0]; }
    // Removes the journals that were not there when Look ran: SQLite makes them while it reads a
    // file, and a file that is left alone must be left as it was found.
    void RemoveJournalsMadeSince() const;

  private:
    std::filesystem::path path_;
    bool blank_ = false;
    std::array<bool, 3> journalFound_{};
};

// Renames the file, and the journal files next to it, to the file's name plus ".damaged-" and a
// local time stamp (plus a counter if that name is taken). Returns the new path of the main file,
// or an empty path with the reason in error.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);

// The file as an SQLite URI that opens it as immutable: read without locks and without the
// journals SQLite would otherwise have to make beside it.
std::string ImmutableUri(const std::filesystem::path& path);

// Why a store that SQLite read cannot be written, in words for the log; sqliteSays when nothing
// more telling is found.
std::string WhyNotWritable(const std::filesystem::path& path, const std::string& sqliteSays);

}  // namespace Engine

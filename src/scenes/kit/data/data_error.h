// A fault in the game's data files: which file, where in it (a JSON path such as
// $.levels[3].end) and what was expected there. Loading stops at the first one.
#pragma once

#include <stdexcept>
#include <string>

namespace Zelqor::Scenes {

class DataError : public std::runtime_error {
  public:
    DataError(std::string file, std::string path, std::string expected)
        : std::runtime_error(file + ": " + path + ": expected " + expected),
          file_(std::move(file)),
          path_(std::move(path)),
          expected_(std::move(expected)) {}

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    const std::string& Expected() const { return expected_; }

  private:
    std::string file_;
    std::string path_;
    std::string expected_;
};

}  // namespace Zelqor::Scenes

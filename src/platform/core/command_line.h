// The command line as tables of options that each part of the application declares for itself.
// One reader takes the arguments against the tables and the same tables write the usage text,
// so what --help shows is what is read.
//
//   std::vector<CommandOption> options = {
//       SwitchOption("--headless", "run without a window", headless),
//       NumberOption("--frames", "N", "run N frames, then exit", 0, 100000,
//                    [&](int64_t n) { frames = n; }, "--frames needs a number"),
//   };
//   const std::string error = ReadCommandLine(argc, argv, options);
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

struct CommandOption {
    // As typed, "--window".
    const char* name;
    // What the usage shows for the value ("WxH"); none for an option without a value.
    const char* value;
    // The usage text; each "\n" starts a continued line.
    const char* help;
    // Takes the value (empty for an option without one); false refuses it, error may say why.
    std::function<bool(const std::string& value, std::string& error)> take;
    // The line for the player when the value is missing, or refused without a line of its own.
    const char* needs = nullptr;
    // Nothing after this option is read (--help).
    bool endsReading = false;
};

// An option without a value that sets flag.
CommandOption SwitchOption(const char* name, const char* help, bool& flag,
                           bool endsReading = false);
// An option whose value, not empty, goes into text.
CommandOption TextOption(const char* name, const char* value, const char* help, std::string& text,
                         const char* needs);
// An option whose value is a whole number from min to max, handed to store.
CommandOption NumberOption(const char* name, const char* value, const char* help, int64_t min,
                           int64_t max, std::function<void(int64_t)> store, const char* needs);

enum class OptionResult { NotMine, Taken, Invalid };

// Reads the option at argv[index] with its value, leaving index on the last argument it used.
// Invalid sets error to a line for the player.
OptionResult ReadOption(int argc, char** argv, int& index, std::span<const CommandOption> options,
                        std::string& error);

// Reads every argument after the program's name; the line of the first one refused (an unknown
// one too), empty when all were taken.
std::string ReadCommandLine(int argc, char** argv, std::span<const CommandOption> options);

// The usage lines of the options in their order: the name and value, then the help from the
// column where the longest ones end.
std::string UsageLines(std::span<const CommandOption> options);

// A whole number, nothing but its digits and an optional minus sign, from min to max.
bool ParseWholeNumber(std::string_view text, int64_t min, int64_t max, int64_t& value);

}  // namespace Engine

/*
 * Matches each argument by exact name against a table of options and hands its value to that
 * option's take function, stopping at the first refusal. ReadCommandLine drives the loop, while
 * ReadOption handles one option and moves the shared index onto the value it used. The switch and
 * text entries hold references to the caller's variables, so those must outlive the table. The
 * usage text is built from the same entries.
 */
#include "platform/core/command_line.h"

#include <charconv>

namespace Engine {
namespace {

// Where the help starts: two spaces in, the name and value, two spaces more.
constexpr size_t kHelpColumn = 21;

std::string Synopsis(const CommandOption& option) {
    std::string text = option.name;
    if (option.value)
        text += std::string(" ") + option.value;
    return text;
}

// The result points into the caller's table, so it lasts only as long as that table. With
// duplicate names the first entry wins.
const CommandOption* Named(std::span<const CommandOption> options, std::string_view name) {
    for (const CommandOption& option : options) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

// The line for a value that is missing or refused without one of its own.
std::string Needs(const CommandOption& option) {
    return option.needs ? option.needs : Synopsis(option) + " needs another value";
}

}  // namespace

CommandOption SwitchOption(const char* name, const char* help, bool& flag, bool endsReading) {
    return {name,
            nullptr,
            help,
            [&flag](const std::string&, std::string&) {
                flag = true;
                return true;
            },
            nullptr,
            endsReading};
}

CommandOption TextOption(const char* name, const char* value, const char* help, std::string& text,
                         const char* needs) {
    return {name, value, help,
            [&text](const std::string& given, std::string&) {
                // Refusing without setting error makes ReadOption fall back on the option's needs
                // line; text keeps its earlier value.
                if (given.empty())
                    return false;
                text = given;
                return true;
            },
            needs};
}

CommandOption NumberOption(const char* name, const char* value, const char* help, int64_t min,
                           int64_t max, std::function<void(int64_t)> store, const char* needs) {
    return {name, value, help,
            [min, max, store = std::move(store)](const std::string& text, std::string&) {
                int64_t number = 0;
                if (!ParseWholeNumber(text, min, max, number))
                    return false;
                store(number);
                return true;
            },
            needs};
}

OptionResult ReadOption(int argc, char** argv, int& index, std::span<const CommandOption> options,
                        std::string& error) {
    const CommandOption* option = Named(options, argv[index]);
    if (!option)
        return OptionResult::NotMine;
    std::string value;
    if (option->value) {
        if (index + 1 >= argc) {
            error = Needs(*option);
            return OptionResult::Invalid;
        }
        // The next argument is the value whatever it looks like: "--frames --headless" hands
        // "--headless" to --frames. Index stays on the value, and the caller's loop steps past it.
        value = argv[++index];
    }
    if (!option->take(value, error)) {
        // A reason given by take is kept, so error must come in empty or an older message would be
        // reported instead.
        if (error.empty())
            error = Needs(*option);
        return OptionResult::Invalid;
    }
    return OptionResult::Taken;
}

std::string ReadCommandLine(int argc, char** argv, std::span<const CommandOption> options) {
    for (int i = 1; i < argc; ++i) {
        // Looked up here as well because endsReading is needed afterwards; an unknown name has
        // already returned, so only Invalid is left to check.
        const CommandOption* option = Named(options, argv[i]);
        if (!option)
            return std::string("unknown option: ") + argv[i];
        std::string error;
        if (ReadOption(argc, argv, i, options, error) == OptionResult::Invalid)
            return error;
        // Tested after ReadOption so that the option itself still takes effect; later arguments
        // are not even checked for being known.
        if (option->endsReading)
            return "";
    }
    return "";
}

std::string UsageLines(std::span<const CommandOption> options) {
    std::string text;
    for (const CommandOption& option : options) {
        std::string line = "  " + Synopsis(option);
        // "  --frames N" is 12 characters and gets 9 spaces. A line of 20 gets 2 and its help
        // starts past the column; testing first also keeps the unsigned subtraction from wrapping.
        line.append(line.size() + 2 > kHelpColumn ? 2 : kHelpColumn - line.size(), ' ');
        for (const char* c = option.help; *c; ++c) {
            line += *c;
            if (*c == '\n')
                line.append(kHelpColumn, ' ');
        }
        text += line + "\n";
    }
    return text;
}

bool ParseWholeNumber(std::string_view text, int64_t min, int64_t max, int64_t& value) {
    int64_t parsed = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts neither leading spaces nor a plus sign and reports overflow through ec.
    // Comparing stop with end refuses trailing text such as "12x". On failure value is left
    // untouched.
    const auto [stop, ec] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || ec != std::errc() || stop != end || parsed < min || parsed > max)
        return false;
    value = parsed;
    return true;
}

}  // namespace Engine

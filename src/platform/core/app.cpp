/*
 * Checks web addresses and hands accepted ones to a replaceable opener, which by default starts
 * xdg-open as a separate process.
 */
#include "platform/core/app.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "zelqor/build_settings.h"

extern char** environ;

namespace Engine {
namespace {

// Starts the desktop's opener with the address as its only argument; no shell sees it.
void OpenWithSystemOpener(const std::string& url) {
    const char* program = "xdg-open";
    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno; pid is used only after
    // success.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Could not start xdg-open to open " + url);
        return;
    }
    // Waiting collects the exited child, which would otherwise remain a zombie. The detached
    // thread keeps the caller from blocking.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

App::App() : opener_(OpenWithSystemOpener), packageIdentifier_(BuildSettings::kPackageId) {}

bool App::IsWebAddress(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size())
            return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        }
        return true;
    };
    // Blanks and control characters are refused anywhere in the address, including at its ends.
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return false;
    }
    return starts("http://") || starts("https://");
}

bool App::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open an address that is not http or https: " + std::string(url));
        return false;
    }
    // With an empty opener nothing is opened, yet the answer is still true.
    if (opener_)
        opener_(std::string(url));
    return true;
}

}  // namespace Engine

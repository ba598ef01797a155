/*
 * Charges each pass the difference between two readings of the wall and process clocks, taken at
 * successive marks.
 */
#include "runtime/gl/pass_clock.h"

#include <epoxy/gl.h>

#include <ctime>

namespace Engine::Runtime {

void PassClock::Read(double& wallMs, double& cpuMs) const {
    glFinish();
    timespec wall{}, cpu{};
    clock_gettime(CLOCK_MONOTONIC, &wall);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    wallMs = static_cast<double>(wall.tv_sec) * 1e3 + static_cast<double>(wall.tv_nsec) * 1e-6;
    cpuMs = static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6;
}

void PassClock::BeginFrame() {
    // Cleared even when disabled, so old times do not linger.
    frame_ = {};
    if (enabled_)
        Read(lastWallMs_, lastCpuMs_);
}

void PassClock::Mark(FramePass pass) {
    if (!enabled_)
        return;
    double wall = 0, cpu = 0;
    Read(wall, cpu);
    // Added rather than assigned, so a pass marked several times sums its shares.
    frame_.Wall(pass) += wall - lastWallMs_;
    frame_.Cpu(pass) += cpu - lastCpuMs_;
    lastWallMs_ = wall;
    lastCpuMs_ = cpu;
}

}  // namespace Engine::Runtime

// Where the time of a frame goes, pass by pass, for the frame benchmark. Off in play, where a mark
// costs nothing. On, each mark first waits until the GL has finished what was asked of it so far
// (on a software renderer: until its rasterising threads are done), so that each pass is charged
// with its own work: the wall time, and the CPU time of the whole process, which counts the
// renderer's threads too.
#pragma once

#include <array>
#include <cstddef>

namespace Engine::Runtime {

enum class FramePass : std::size_t {
    Game,         // the world's step without drawing: behaviours and physics
    Gather,       // what the cameras see, from the scene objects
    Shadow,       // the sun's shadow maps
    Opaque,       // solid meshes of every view
    Transparent,  // see-through meshes, back to front
    Interface,    // the canvases and touch controls, gathered and drawn
    Present,      // the swap and the display's copy of the picture
};

inline constexpr std::size_t kFramePasses = 7;

struct PassTimes {
    std::array<double, kFramePasses> wallMs{};
    std::array<double, kFramePasses> cpuMs{};

    double& Wall(FramePass pass) { return wallMs[static_cast<std::size_t>(pass)]; }
    double& Cpu(FramePass pass) { return cpuMs[static_cast<std::size_t>(pass)]; }
};

class PassClock {
  public:
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    // Starts a frame: what came before is charged to no pass.
    void BeginFrame();
    // Charges the time since the last mark to pass.
    void Mark(FramePass pass);
    // The passes of the frame begun last.
    const PassTimes& Frame() const { return frame_; }

  private:
    void Read(double& wallMs, double& cpuMs) const;

    bool enabled_ = false;
    double lastWallMs_ = 0, lastCpuMs_ = 0;
    PassTimes frame_;
};

}  // namespace Engine::Runtime

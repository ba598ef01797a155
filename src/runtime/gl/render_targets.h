// Off-screen colour targets that cameras draw into and UI images show (the minimap, the trip
// preview), keyed by the id the frame scene gives them.
#pragma once

#include <epoxy/gl.h>

#include <unordered_map>

namespace Engine::Runtime {

class RenderTargets {
  public:
    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // Binds the target's framebuffer, making or resizing it first.
    void Bind(int id, int width, int height);
    // The colour texture of a target, or 0 when it was never drawn.
    GLuint Texture(int id) const;

  private:
    struct Target {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    static void Destroy(Target& t);
    std::unordered_map<int, Target> targets_;
};

}  // namespace Engine::Runtime

// A texture that a camera draws into instead of the screen, and that a UI image can show (the
// minimap and the trip preview). Handles are shared: the camera and every image that shows the
// texture hold the same one. The name is how scene data refers to it.
#pragma once

#include <memory>
#include <string>

namespace Engine {

class RenderTexture {
  public:
    RenderTexture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width), height_(height) {}

    static std::shared_ptr<RenderTexture> Create(std::string name, int width, int height) {
        return std::make_shared<RenderTexture>(std::move(name), width, height);
    }

    const std::string& Name() const { return name_; }
    // In pixels. The runtime keeps the GPU side of the texture at this size.
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    std::string name_;
    int width_;
    int height_;
};

}  // namespace Engine

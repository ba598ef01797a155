// A camera: where the scene is seen from (its object's world placement, looking along +z) and how.
// The runtime draws, each frame, every camera that is enabled on an active object, in order of
// rising depth (equal depths in scene order), each over what the earlier ones drew. A camera
// with a target texture draws into that texture instead of the screen; a UI image that shows the
// same texture shows the picture (the minimap and the trip preview work this way).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/render_texture.h"

namespace Engine {

class World;

enum class CameraClear {
    SolidColor,  // fill with backgroundColor first
    DepthOnly,   // keep what is there and draw over it
    Sky,         // draw the scene's Sky behind what the camera sees (backgroundColor without one)
};

class Camera : public ComponentOf<Camera, Component> {
  public:
    // Perspective unless set; an orthographic camera sees a box of 2 × orthographicSize height
    // and the aspect ratio of its target in width.
    bool orthographic = false;
    // Perspective only: vertical field of view in degrees.
    float fieldOfView = 60.0f;
    // Orthographic only: half the height of the area seen, in world units.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClear clear = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // None draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // Width over height of the picture; none follows the shape of what the camera draws into.
    std::optional<float> aspect;

    // The cameras the runtime draws this frame, in drawing order.
    static std::vector<Camera*> Drawing(const World& world);
    // The camera the player looks through: the first drawing camera on an object tagged
    // "MainCamera", else the first drawing camera that draws to the screen; none without one.
    static Camera* Main(const World& world);

  protected:
    // The world keeps the drawing cameras, so that finding the main one every step (traffic's
    // sight checks) costs the few cameras instead of a walk of the whole town.
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Engine

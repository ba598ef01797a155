#include "runtime/render/figure_motion.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {

Pose FigurePose(std::string_view clip, float seconds, float length, bool loop, float phase) {
    float t = seconds;
    if (loop) {
        t += phase * std::max(length, 0.01f);
    } else {
        t = std::clamp(t, 0.0f, length);
    }
    Pose pose;
    if (clip == "idle") {
        const float breath = std::sin(2 * kPi * t / 2.2f);
        pose.scale = {1 - 0.01f * breath, 1 + 0.025f * breath, 1 - 0.01f * breath};
        pose.rotation = Quat::Euler(0, 0, 2.5f * std::sin(2 * kPi * t / 3.1f));
    } else if (clip == "celebration2") {
        const float cycle = std::fmod(t, 0.6f) / 0.6f;
        const float height = std::sin(kPi * cycle);
        pose.offset = {0, 0.45f * height, 0};
        // Squashed at the bottom of each jump, stretched at the top.
        const float squash = 1 + 0.12f * (height - 0.5f);
        pose.scale = {1 / std::sqrt(squash), squash, 1 / std::sqrt(squash)};
    } else if (clip == "celebration3") {
        const float turn = std::fmod(t, 1.4f) / 1.4f;
        pose.rotation = Quat::Euler(0, 360 * turn, 0);
        pose.offset = {0, 0.18f * std::fabs(std::sin(2 * kPi * turn)), 0};
    } else if (clip == "walk") {
        // Two steps a cycle: a bob at each, a sway from foot to foot and a slight lean forward.
        const float cycle = std::fmod(t, 0.55f) / 0.55f;
        pose.offset = {0, 0.06f * std::fabs(std::sin(2 * kPi * cycle)), 0};
        pose.rotation = Quat::Euler(6, 0, 5 * std::sin(2 * kPi * cycle));
    } else {
        pose.offset = {0, 0.05f * std::sin(2 * kPi * t / 1.5f), 0};
    }
    return pose;
}

}  // namespace Engine::Runtime

// What each quality level costs: shadow map resolution and reach, filter taps and draw distance.
// Level 0 is for weak phones, 2 the default on a desktop.
#pragma once

#include <string_view>

namespace Engine::Runtime {

struct QualitySettings {
    int level = 2;
    // 0 turns shadows off.
    int shadowMapSize = 2048;
    // Metres from the camera that shadows cover.
    float shadowDistance = 90;
    // Filter kernel width in taps: 1 is a single filtered tap, 3 a softer 3×3 kernel.
    int shadowFilterTaps = 3;
    // Metres beyond which nothing is drawn; fog thickens towards it so nothing pops.
    float drawDistance = 400;
    // Samples a pixel of the 3D picture is made of (smooth edges); 1 is plain.
    int antialiasSamples = 1;
    // Share of the window's width and height the 3D view is drawn at before it is scaled up to
    // fill the window; the interface is always drawn at the window's size. Below 1 the fill of
    // the 3D view, the frame's largest cost on a weak GPU, falls with the square of it.
    float renderScale = 1;
    // Light worked out at each vertex instead of each pixel (the shadow and the fog stay per
    // pixel): the same on the town's flat faces, a little duller on the round ones.
    bool lightPerVertex = false;
    // Where not 0, the share the 3D view may shrink to while frames run later than the frame cap
    // allows, coming back up to renderScale once they have time to spare again; 0 keeps the view
    // at renderScale.
    float lowestRenderScale = 0;
    // The sky's clouds; without them the sky is its gradient, the sun's glow and its disc.
    bool skyClouds = true;
};

constexpr int kQualityLevels = 3;

// Levels outside 0..kQualityLevels-1 are clamped.
QualitySettings QualityFor(int level);

// Whether the GL renderer of this name draws on the CPU (Mesa's software rasterisers and the
// like), from the name GL reports.
bool DrawsOnTheCpu(std::string_view rendererName);

// The samples a pixel is drawn with: what the quality asks, except on a renderer that draws on
// the CPU, which shades every sample of a multisampled pixel and so pays about the samples times
// the fill of the whole 3D picture for its smooth edges.
int SamplesFor(const QualitySettings& quality, bool drawsOnTheCpu);

}  // namespace Engine::Runtime

/*
 * Turns a quality level into renderer settings and settles how many samples a pixel gets. The
 * answer of DrawsOnTheCpu is what SamplesFor takes as its flag, and it overrides the level's own
 * sample count.
 */
#include "runtime/render/quality.h"

#include <algorithm>

namespace Engine::Runtime {

QualitySettings QualityFor(int level) {
    // A level of -3 becomes 0 and 7 becomes 2, so the default case below only meets 2.
    level = std::clamp(level, 0, kQualityLevels - 1);
    switch (level) {
        case 0:
            return {.level = 0,
                    .shadowMapSize = 768,
                    .shadowDistance = 40,
                    .shadowFilterTaps = 1,
                    .drawDistance = 160,
                    .renderScale = 0.7f,
                    .lightPerVertex = true,
                    .lowestRenderScale = 0.5f,
                    .skyClouds = false};
        case 1:
            // Fields not named keep the defaults of QualitySettings: here one sample and a full
            // render scale.
            return {.level = 1,
                    .shadowMapSize = 2048,
                    .shadowDistance = 70,
                    .shadowFilterTaps = 1,
                    .drawDistance = 260};
        default:
            return {.level = 2,
                    .shadowMapSize = 2048,
                    .shadowDistance = 90,
                    .shadowFilterTaps = 3,
                    .drawDistance = 400,
                    .antialiasSamples = 4};
    }
}

bool DrawsOnTheCpu(std::string_view rendererName) {
    for (const std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "swrast"}) {
        // The match is case-sensitive and may sit anywhere in the name.
        if (rendererName.find(software) != std::string_view::npos)
            return true;
    }
    return false;
}

int SamplesFor(const QualitySettings& quality, bool drawsOnTheCpu) {
    return drawsOnTheCpu ? 1 : std::max(1, quality.antialiasSamples);
}

}  // namespace Engine::Runtime

#include "runtime/render/quality.h"

#include <algorithm>

namespace Engine::Runtime {

QualitySettings QualityFor(int level) {
    level = std::clamp(level, 0, kQualityLevels - 1);
    switch (level) {
        case 0:
            return {0, 1024, 50, 1, 160, 1, 0.7f, true};
        case 1:
            return {1, 2048, 70, 1, 260};
        default:
            return {2, 2048, 90, 3, 400, 4};
    }
}

bool DrawsOnTheCpu(std::string_view rendererName) {
    for (const std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "swrast"}) {
        if (rendererName.find(software) != std::string_view::npos)
            return true;
    }
    return false;
}

int SamplesFor(const QualitySettings& quality, bool drawsOnTheCpu) {
    return drawsOnTheCpu ? 1 : std::max(1, quality.antialiasSamples);
}

}  // namespace Engine::Runtime

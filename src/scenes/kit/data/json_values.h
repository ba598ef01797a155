// Values the data files share: colours, points on the ground, optional numbers, and lengths
// as error lines show them.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "scenes/kit/data/json_node.h"

namespace Zelqor::Scenes {

// "#RRGGBB" or "#RRGGBBAA".
Engine::Color ParseColor(const JsonNode& node);
// [x, z] in metres, within 5 km of the origin.
Engine::Vec2 ParsePoint(const JsonNode& node);
// The member key of object within [min, max], or fallback when it is left out.
float OptionalFloat(const JsonNode& object, const char* key, std::string_view what, float min,
                    float max, float fallback);
// Rounded to a tenth: "40" or "62.5".
std::string Metres(float value);

}  // namespace Zelqor::Scenes

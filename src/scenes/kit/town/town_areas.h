// The town's still geometry, merged area by area and layer by layer: each square of the town
// becomes a handful of objects however many kerb stones, sills and lamps it holds, so that the
// renderer's work per frame does not grow with the number of buildings.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "scenes/kit/build/mesh_batch.h"

namespace Zelqor::Scenes {

enum class TownLayer {
    Ground,  // what lies flat: asphalt, paint, paving, kerb stones (casts no shadow)
    Solid,   // what stands: buildings, lamps, benches (casts shadows)
    Detail,  // what lies on the façades: glass, doors, signs (too thin to cast shadows)
    Trim,    // the windows' frames and sills, which the lowest quality does without
    Glow,    // lit windows and lamp heads, shown at night only, at their own colour
    Pool,    // the lamps' light on the ground, see-through, at night only
};

class TownAreas {
  public:
    // Squares of this many metres a side.
    static constexpr float kAreaSize = 120;

    // The batch of the area holding at.
    MeshBatch& At(Engine::Vec2 at, TownLayer layer);
    // One object per area and layer under parent (the day layers), under trim (the frames and
    // sills) and under nightOnly (the night layers).
    void Show(Engine::World& world, Engine::SceneObject& parent, Engine::SceneObject& trim,
              Engine::SceneObject& nightOnly);

  private:
    struct Area {
        explicit Area(Engine::Vec3 origin)
            : ground(origin),
              solid(origin),
              detail(origin),
              trim(origin),
              glow(origin),
              pool(origin) {}
        MeshBatch ground, solid, detail, trim, glow, pool;
    };
    std::map<std::pair<int, int>, Area> areas_;
};

}  // namespace Zelqor::Scenes

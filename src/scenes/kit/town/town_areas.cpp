/*
 * Sorts the town's still geometry into square cells of the ground plan and turns each cell's
 * batches into scene objects. Builders ask At for a batch and add shapes to it, which creates the
 * cell on first use; Show then walks the cells once everything has been added.
 */
#include "scenes/kit/town/town_areas.h"

#include <cmath>
#include <string>

namespace Zelqor::Scenes {

MeshBatch& TownAreas::At(Engine::Vec2 at, TownLayer layer) {
    // Floor, not a plain cast, keeps cells equal across zero: x = -10 gives cell -1, where
    // truncation would give 0 and make that cell twice as wide.
    const std::pair<int, int> cell{static_cast<int>(std::floor(at.x / kAreaSize)),
                                   static_cast<int>(std::floor(at.y / kAreaSize))};
    auto found = areas_.find(cell);
    if (found == areas_.end()) {
        // The cell's centre on the ground: cell -1 spans -120 to 0, so its origin is at -60.
        const Engine::Vec3 origin{(static_cast<float>(cell.first) + 0.5f) * kAreaSize, 0,
                                  (static_cast<float>(cell.second) + 0.5f) * kAreaSize};
        // A map never moves its entries, so batches handed out earlier stay valid as cells are
        // added.
        found = areas_.emplace(cell, Area(origin)).first;
    }
    Area& area = found->second;
    switch (layer) {
        case TownLayer::Ground:
            return area.ground;
        case TownLayer::Solid:
            return area.solid;
        case TownLayer::Detail:
            return area.detail;
        case TownLayer::Trim:
            return area.trim;
        case TownLayer::Glow:
            return area.glow;
        case TownLayer::Pool:
            break;
    }
    return area.pool;
}

void TownAreas::Show(Engine::World& world, Engine::SceneObject& parent, Engine::SceneObject& trim,
                     Engine::SceneObject& nightOnly) {
    // The vertices carry the colours; the materials only say how they are lit.
    auto lit = Engine::Material::Create("Town", Engine::Color::White());
    auto glow = Engine::Material::Create("Town lights", Engine::Color::White());
    glow->unlit = true;
    auto pool = Engine::Material::Create("Lamp light", Engine::Color{1, 1, 1, 0.32f});
    pool->unlit = true;
    for (auto& [cell, area] : areas_) {
        const std::string name =
            " " + std::to_string(cell.first) + "," + std::to_string(cell.second);
        ShowBatch(world, "Streets" + name, &parent, area.ground, lit, false);
        // Only this layer passes true, matching its role as the shadow caster.
        ShowBatch(world, "Buildings" + name, &parent, area.solid, lit, true);
        ShowBatch(world, "Facades" + name, &parent, area.detail, lit, false);
        ShowBatch(world, "Window frames" + name, &trim, area.trim, lit, false);
        ShowBatch(world, "Lights" + name, &nightOnly, area.glow, glow, false);
        ShowBatch(world, "Lamp light" + name, &nightOnly, area.pool, pool, false);
    }
}

}  // namespace Zelqor::Scenes

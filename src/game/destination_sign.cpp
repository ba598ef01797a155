#include "game/destination_sign.h"

#include <algorithm>

#include "game/dot_font.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "routes/bus_stop.h"
#include "save/prefs_util.h"

namespace Zelqor::Game {

std::string DestinationSign::WantedText() const {
    const GameController* controller = GameController::Instance();
    const Level* level = controller ? controller->selectedLevel.Get() : nullptr;
    if (level && level->end && !level->end->placeName.empty())
        return level->end->placeName;
    const int index = controller ? controller->ActiveLevelNum() : Save::PrefsUtil::ActiveLevel();
    return "LEVEL " + std::to_string(std::max(0, index) + 1);
}

void DestinationSign::OnFrame() {
    const std::string wanted = WantedText();
    if (run_.built && wanted == run_.shown)
        return;
    Letter(wanted);
}

void DestinationSign::Letter(const std::string& text) {
    run_.built = true;
    run_.shown = text;
    if (!board)
        return;
    for (Engine::SceneObject* old : board->Children())
        GetWorld().Destroy(*old);
    const int columns = std::max(1, DotTextColumns(text));
    // Square dots, as large as both the width and the height allow.
    const float dot =
        std::min(area.x / static_cast<float>(columns), area.y / static_cast<float>(kGlyphRows));
    const float left = -dot * static_cast<float>(columns) / 2;
    const float top = dot * static_cast<float>(kGlyphRows) / 2;
    for (const DotRect& rect : DotText(text)) {
        Engine::SceneObject& part = GetWorld().CreateObject("Letter", board.Get());
        const float w = dot * static_cast<float>(rect.width);
        const float h = dot * static_cast<float>(rect.height);
        // The board faces +z: seen from the front, the bus's left (-x) is on the right.
        const float x = left + dot * static_cast<float>(rect.column) + w / 2;
        part.transform.SetLocalPosition({-x, top - dot * static_cast<float>(rect.row) - h / 2, 0});
        auto& renderer = part.AddComponent<Engine::MeshRenderer>();
        // A little smaller than the cell, so that neighbouring dots still read as dots.
        renderer.mesh = Engine::Mesh::Box({w - dot * 0.15f, h - dot * 0.15f, 0.01f});
        renderer.SetSharedMaterial(lit);
    }
}

}  // namespace Zelqor::Game

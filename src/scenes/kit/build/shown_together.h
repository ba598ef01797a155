// Keeps a companion object switched on exactly while this behaviour's object is: a camera that
// should draw only while the panel showing its picture is open.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace Zelqor::Scenes {

class ShownTogether : public Engine::ComponentOf<ShownTogether> {
  public:
    Engine::Ref<Engine::SceneObject> companion;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Zelqor::Scenes

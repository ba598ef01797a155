// Lets the trip preview hear drags while it is shown: its own gesture recognizer is switched
// on with the panel, and every gesture of that recognizer goes to the preview's pan step (other
// recognizers that are on, such as the minimap's, feed the preview nothing); hidden, the
// recognizer is off again and the preview hears nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace Engine::Gestures {
class GestureRecognizer;
class PanGestureRecognizer;
}  // namespace Engine::Gestures

namespace Zelqor::Map {
class PickLevelUI;
}

namespace Zelqor::Scenes {

class PreviewGestures : public Engine::ComponentOf<PreviewGestures> {
  public:
    Engine::Ref<Engine::Gestures::GestureRecognizer> recognizer;
    Engine::Ref<Engine::Gestures::PanGestureRecognizer> pan;
    Engine::Ref<Zelqor::Map::PickLevelUI> preview;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Switch(bool on);
    Engine::ListenerId listener_;
};

}  // namespace Zelqor::Scenes

#include "scenes/kit/build/preview_gestures.h"

#include "map/pick_level_ui.h"
#include "platform/core/world.h"
#include "platform/gestures/gesture_recognizer.h"
#include "platform/gestures/pan_gesture_recognizer.h"

namespace Zelqor::Scenes {

void PreviewGestures::OnEnabled() {
    Switch(true);
    listener_ = Engine::Gestures::GestureRecognizer::GlobalGesture().AddListener(
        [self =
             Engine::Ref<PreviewGestures>(*this)](const Engine::Gestures::GestureEvent& gesture) {
            // Every recognizer that is on raises the global event, the minimap's among them:
            // the preview takes one step per gesture of its own recognizer.
            PreviewGestures* feed = self.Get();
            if (feed && feed->preview && gesture.recognizer == feed->pan.Get())
                feed->preview->OnGesture(gesture);
        });
}

void PreviewGestures::OnDisabled() {
    Engine::Gestures::GestureRecognizer::GlobalGesture().RemoveListener(listener_);
    Switch(false);
}

void PreviewGestures::Switch(bool on) {
    if (recognizer) {
        recognizer->Object().SetActive(on);
        recognizer->SetEnabled(on);
    }
    if (pan)
        pan->SetEnabled(on);
}

}  // namespace Zelqor::Scenes

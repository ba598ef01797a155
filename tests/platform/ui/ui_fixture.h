// Small builders for UI tests: an overlay canvas on a 1280x720 screen, elements on it, and a
// behaviour that writes down every pointer event it receives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace UITest {

using Journal = std::vector<std::string>;

class PointerRecorder : public Engine::ComponentOf<PointerRecorder, Engine::Behaviour>,
                        public Engine::UI::PointerEnterHandler,
                        public Engine::UI::PointerExitHandler,
                        public Engine::UI::PointerDownHandler,
                        public Engine::UI::PointerUpHandler,
                        public Engine::UI::PointerClickHandler,
                        public Engine::UI::BeginDragHandler,
                        public Engine::UI::DragHandler,
                        public Engine::UI::EndDragHandler {
  public:
    Journal* journal = nullptr;
    bool hover = false;

    using Event = Engine::UI::PointerEventData;
    void OnPointerEnter(const Event&) override {
        if (hover)
            Write("enter");
    }
    void OnPointerExit(const Event&) override {
        if (hover)
            Write("exit");
    }
    void OnPointerDown(const Event&) override { Write("down"); }
    void OnPointerUp(const Event&) override { Write("up"); }
    void OnPointerClick(const Event&) override { Write("click"); }
    void OnBeginDrag(const Event&) override { Write("begin"); }
    void OnDrag(const Event&) override { Write("drag"); }
    void OnEndDrag(const Event&) override { Write("end"); }

  private:
    void Write(const std::string& what) { journal->push_back(Object().Name() + ":" + what); }
};

// Only the drag surface events, as a map surface takes them.
class DragSurface : public Engine::ComponentOf<DragSurface, Engine::Behaviour>,
                    public Engine::UI::BeginDragHandler,
                    public Engine::UI::EndDragHandler {
  public:
    bool dragging = false;
    void OnBeginDrag(const Engine::UI::PointerEventData&) override { dragging = true; }
    void OnEndDrag(const Engine::UI::PointerEventData&) override { dragging = false; }
};

inline Engine::SceneObject& MakeCanvas(Engine::World& world, const std::string& name,
                                       int sortingOrder = 0) {
    Engine::SceneObject& root = Engine::UI::CreateUIObject(world, name, nullptr);
    root.AddComponent<Engine::UI::Canvas>().sortingOrder = sortingOrder;
    return root;
}

// An image of the given size whose centre sits at the given screen point, on a canvas that fills
// a 1280x720 screen at scale 1.
inline Engine::SceneObject& MakeImage(Engine::World& world, Engine::SceneObject& parent,
                                      const std::string& name, Engine::Vec2 size,
                                      Engine::Vec2 screenCentre) {
    Engine::SceneObject& object = Engine::UI::CreateUIObject(world, name, &parent, size,
                                                             screenCentre - Engine::Vec2{640, 360});
    object.AddComponent<Engine::UI::Image>();
    return object;
}

}  // namespace UITest

// The UI layer, data side: everything a screen is made of, testable without a window. The
// windowed runtime draws it and feeds it the mouse and touches; nothing here draws.
//
//   rect_transform.h  placement of elements: anchors, pivot, anchored position, size
//   canvas.h          roots of UI trees, screen scaling, drawing order
//   graphic.h         what catches the pointer; image.h (colour, texture, fill), text.h
//   button.h          click actions
//   key_shortcut.h    a key that presses a button
//   pointer_events.h  the events and their handler classes
//   event_system.h    pointer input to events, and what is under a screen point
//   event_camera.h    screen points to points of a rectangle, through a camera
//   draw_order.h      the order the renderer draws in
//
// A small screen:
//   world.Build([&] {
//       SceneObject& root = UI::CreateUIObject(world, "Menu", nullptr);
//       root.AddComponent<UI::Canvas>();
//       SceneObject& play = UI::CreateUIObject(world, "Play", &root, {240, 80}, {0, -100});
//       play.AddComponent<UI::Image>().color = Color::FromBytes(40, 160, 60);
//       play.AddComponent<UI::Button>().onClick.AddListener([&] { StartGame(); });
//       SceneObject& label = UI::CreateUIObject(world, "Label", &play);
//       label.GetComponent<UI::RectTransform>()->StretchToParent();
//       UI::Text& text = label.AddComponent<UI::Text>();
//       text.text = "Play";
//       text.alignment = UI::TextAnchor::MiddleCenter;
//   });
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

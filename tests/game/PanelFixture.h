#pragma once
// A small scene for the control panels and the drag input: an 800 x 600 screen, a camera at the
// origin showing 60 pixels per world unit (world (0, 0) is pixel (400, 300)), input, the event
// system, physics, a canvas at one pixel per unit, and helpers to press, drag and release.
#include <string>

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/WorldFixture.h"

namespace test {

class PanelFixture : public WorldFixture {
 protected:
  PanelFixture() {
    input = &world->AddSystem<eng::Input>();
    events = &world->AddSystem<eng::EventSystem>(*world);
    physics = &world->AddSystem<eng::PhysicsWorld>();
    eng::Screen::SetSize(*world, {800, 600});
    eng::GameObject* cam = world->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<eng::Camera>();
    camera->orthographicSize = 5.f;
    canvas = eng::CreateUIObject(*world, "Canvas", nullptr);
    canvas->AddComponent<eng::Canvas>()->scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
  }

  static constexpr float kPixelsPerUnit = 60.f;
  static glm::vec2 Pixel(glm::vec2 worldPoint) { return glm::vec2(400.f, 300.f) + worldPoint * kPixelsPerUnit; }

  /// An interface object covering a screen rectangle (pixels), with an image that takes presses.
  eng::GameObject* Widget(const std::string& name, eng::Rect r, eng::GameObject* parent = nullptr) {
    eng::GameObject* go = eng::CreateUIObject(*world, name, parent ? parent : canvas);
    auto& rt = eng::RectTransform::Of(*go);
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    eng::Rect p = parent ? eng::RectTransform::Of(*parent).GetScreenRect() : eng::Rect(0, 0, 0, 0);
    rt.anchoredPosition = {r.x - p.x, r.y - p.y};
    rt.sizeDelta = {r.width, r.height};
    go->AddComponent<eng::Image>();
    return go;
  }

  /// A static box collider at a world point: something the event system sees that takes no press.
  eng::GameObject* Wall(glm::vec2 at, glm::vec2 size) {
    eng::GameObject* go = world->CreateObject("Wall");
    go->transform().SetPosition({at, 0});
    go->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return go;
  }

  void MouseDown(glm::vec2 pixel) {
    input->QueueEvent(eng::InputEvent::MouseMove(pixel));
    input->QueueEvent(eng::InputEvent::MouseDown(pixel));
    Step();
  }
  void MouseMove(glm::vec2 pixel) {
    input->QueueEvent(eng::InputEvent::MouseMove(pixel));
    Step();
  }
  void MouseUp(glm::vec2 pixel) {
    input->QueueEvent(eng::InputEvent::MouseUp(pixel));
    Step();
  }
  /// Press and release without moving.
  void Click(glm::vec2 pixel) {
    MouseDown(pixel);
    MouseUp(pixel);
  }

  eng::Input* input = nullptr;
  eng::EventSystem* events = nullptr;
  eng::PhysicsWorld* physics = nullptr;
  eng::Camera* camera = nullptr;
  eng::GameObject* canvas = nullptr;
};

}  // namespace test

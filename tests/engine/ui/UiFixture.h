#pragma once
// A virtual-time engine with the UI and event systems (adopted by the
// engine), fonts and a headless renderer for fixtures that draw, and helpers
// that feed pointer input through the real event path.

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::text::TextEngine* text = nullptr;
    if (Draws()) {
      std::string error;
      text = engine().Adopt(engine::text::TextEngine::CreateDefault(&error));
      ASSERT_TRUE(text) << error;
      engine::RendererOptions options;
      options.headless = true;
      renderer_ = engine::Renderer::Create(options, &error);
      ASSERT_TRUE(renderer_) << error;
    }
    ui_ = engine().Adopt(std::make_unique<engine::ui::UiSystem>(engine(), text));
    events_ = engine().Adopt(std::make_unique<engine::EventSystem>(engine(), ui_));
  }
  void TearDown() override {
    renderer_.reset();
    EngineFixture::TearDown();
  }

  // True for fixtures that draw: fonts and a 1080x1920 headless surface.
  virtual bool Draws() const { return false; }

  engine::RgbaImage DrawFrame(engine::Color clear = {18, 22, 28, 255}) {
    renderer_->BeginFrame(clear);
    ui_->Draw(*renderer_);
    engine::RgbaImage image = renderer_->ReadCanvasPixels();
    renderer_->EndFrame();
    return image;
  }

  void Push(engine::InputEventType type, float x, float y, int id = 0) {
    engine::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.pointerId = id;
    engine().input().Push(e);
  }
  void Down(float x, float y, int id = 0) { Push(engine::InputEventType::PointerDown, x, y, id); }
  void Move(float x, float y, int id = 0) { Push(engine::InputEventType::PointerMove, x, y, id); }
  void Up(float x, float y, int id = 0) { Push(engine::InputEventType::PointerUp, x, y, id); }
  void Key(const std::string& name) {
    engine::InputEvent e;
    e.type = engine::InputEventType::Key;
    e.key = name;
    engine().input().Push(e);
  }
  void Type(const std::string& text) {
    engine::InputEvent e;
    e.type = engine::InputEventType::Text;
    e.key = text;
    engine().input().Push(e);
  }
  // Press and release at a point, one frame each.
  void Tap(float x, float y, int id = 0) {
    Down(x, y, id);
    Frame();
    Up(x, y, id);
    Frame();
  }
  // Press, move in `steps` frames to the end point, release.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10, int id = 0) {
    Down(from.x, from.y, id);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      const float t = float(i) / steps;
      Move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, id);
      Frame();
    }
    Up(to.x, to.y, id);
    Frame();
  }

  std::unique_ptr<engine::Renderer> renderer_;
  engine::ui::UiSystem* ui_ = nullptr;
  engine::EventSystem* events_ = nullptr;
};

// A rectangle equal to the expected one within rounding.
inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3);
  EXPECT_NEAR(r.y, y, 1e-3);
  EXPECT_NEAR(r.w, w, 1e-3);
  EXPECT_NEAR(r.h, h, 1e-3);
}

}  // namespace testsupport

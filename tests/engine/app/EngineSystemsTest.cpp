#include <gtest/gtest.h>

#include "engine/anim/TweenRunner.h"
#include "engine/anim/Tweens.h"
#include "engine/app/DesktopHost.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Notes whether its engine still has a UI when its scene goes.
class UiUser : public Component {
 public:
  bool* sawUi = nullptr;
  void OnDestroy() override {
    if (sawUi) *sawUi = engine().ui() != nullptr;
  }
};

using EngineSystemsTest = testsupport::EngineFixture;

}  // namespace

TEST_F(EngineSystemsTest, TheEngineOwnsItsSystemsAndRefusesASecondOfAKind) {
  EXPECT_EQ(engine().ui(), nullptr);
  auto* ui = engine().Adopt(std::make_unique<ui::UiSystem>(engine(), nullptr));
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(engine().ui(), ui);

  EXPECT_EQ(engine().Adopt(std::make_unique<ui::UiSystem>(engine(), nullptr)), nullptr);
  EXPECT_EQ(engine().ui(), ui);
  EXPECT_TRUE(LogContains("a second UI system was refused"));
  EXPECT_EQ(engine().Adopt(std::unique_ptr<EventSystem>()), nullptr);
  EXPECT_EQ(engine().events(), nullptr);

  // A canvas made after the adoption finds the UI through its engine.
  ui::Canvas* canvas = ui::CreateCanvas(engine(), "hud");
  EXPECT_EQ(ui->CanvasesInOrder(), (std::vector<ui::Canvas*>{canvas}));

  // The scenes go before the systems: a component tearing down with its scene
  // still finds the UI, and the canvas leaves it without touching freed memory.
  bool sawUi = false;
  canvas->gameObject().AddComponent<UiUser>()->sawUi = &sawUi;
  engine_.reset();
  EXPECT_TRUE(sawUi);
}

TEST_F(EngineSystemsTest, TheHostHandsItsSystemsToTheEngineAndASecondHostIsRefused) {
  std::string error;
  auto host = DesktopHost::Create(engine(), {}, &error);
  ASSERT_TRUE(host) << error;
  EXPECT_EQ(engine().ui(), &host->ui());
  EXPECT_EQ(engine().events(), &host->events());
  EXPECT_EQ(engine().audio(), &host->audio());
  EXPECT_EQ(engine().screen(), &host->screen());
  EXPECT_EQ(engine().textEngine(), host->textEngine());

  EXPECT_FALSE(DesktopHost::Create(engine(), {}, &error));
  EXPECT_NE(error.find("already has"), std::string::npos);

  // The systems outlive the host.
  ui::UiSystem* ui = &host->ui();
  host.reset();
  EXPECT_EQ(engine().ui(), ui);
  ui::CreateCanvas(engine(), "after the host");
  RunFor(0.5);
}

TEST_F(EngineSystemsTest, TheTweenRunnerIsMadeOnFirstUseAndAgainAfterItIsDestroyed) {
  EXPECT_EQ(engine().existingTweens(), nullptr);
  GameObject* target = engine().CreateGameObject("target");
  EXPECT_FALSE(anim::IsTweening(target));
  EXPECT_EQ(engine().existingTweens(), nullptr);  // a query makes none

  anim::TweenRunner& runner = engine().tweens();
  EXPECT_EQ(&engine().tweens(), &runner);
  EXPECT_EQ(runner.gameObject().scene(), &engine().scenes().persistentScene());
  anim::Interval(1.0, target);
  EXPECT_TRUE(anim::IsTweening(target));

  engine().Destroy(&runner.gameObject());
  Frame();
  EXPECT_EQ(engine().existingTweens(), nullptr);
  anim::TweenRunner& again = engine().tweens();
  anim::Interval(1.0, target);
  EXPECT_EQ(again.activeCount(), 1u);
}

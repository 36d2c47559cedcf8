/*
 * Drives one bar through its image's fillAmount, either over time in FillIE or straight to full.
 */
#include "game/rewards/LevelUp/LevelUpXpBarItems.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"

namespace game {

namespace ui = engine::ui;

namespace {

constexpr engine::Color kTrack{55, 71, 79, 255};
constexpr engine::Color kFill{0, 230, 118, 255};

}  // namespace

void LevelUpXpBarItems::FillXp() {
  // The reset is needed for a replay: FillIE's loop ends at once when the amount is already 1.
  if (fillXpImage) fillXpImage->fillAmount = 0;
  StartCoroutine(fillCor_, FillIE());
}

engine::Routine LevelUpXpBarItems::FillIE() {
  double elapsed = 0;
  while (fillXpImage && fillXpImage->fillAmount < 1) {
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
    // A duration of 0 or less fills at once.
    const double fill = fillDuration > 0 ? elapsed / fillDuration : 1.0;
    // With a duration of 2, half a second gives 0.25. The cap makes the last step exactly 1, which
    // ends the loop.
    fillXpImage->fillAmount = float(std::min(1.0, fill));
  }
}

void LevelUpXpBarItems::FullFill() {
  // A fill still running would overwrite the full amount on its next frame.
  fillCor_.Stop();
  if (fillXpImage) fillXpImage->fillAmount = 1;
}

float LevelUpXpBarItems::Fill() const {
  return fillXpImage ? fillXpImage->fillAmount : 0;
}

LevelUpXpBarItems* BuildLevelUpXpBar(engine::GameObject* parent, int index) {
  ui::Image* track =
      ui::CreatePanel(parent, "LevelUpXpBar" + std::to_string(index), {36, 140}, kTrack, 18);
  // Neither image takes raycasts, so the bar does not catch taps meant for the column.
  track->raycastTarget = false;
  auto* bar = track->gameObject().AddComponent<LevelUpXpBarItems>();
  bar->fillXpImage = ui::CreateImage(&track->gameObject(), "FillXpImage", kFill, {28, 132});
  // Filled mode makes fillAmount reveal the image from the bottom up.
  bar->fillXpImage->type = engine::SpriteMode::Filled;
  bar->fillXpImage->fillMethod = engine::FillMethod::Vertical;
  bar->fillXpImage->fillOrigin = engine::FillOrigin::Bottom;
  bar->fillXpImage->fillAmount = 0;
  bar->fillXpImage->raycastTarget = false;
  return bar;
}

}  // namespace game

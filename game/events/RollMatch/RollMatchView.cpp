/*
 * Shows the target pair as pictures or digits and plays the icon's part of a match. RollMatched
 * shows the reward and, for a multiplier above 1, awaits UpdateDiceRewardValue to count it up;
 * NextRoll then puts the new pair on the icon. The routines only present values passed to them and
 * hold no state between matches. Unassigned texts and images are skipped.
 */
#include "game/events/RollMatch/RollMatchView.h"

#include "engine/app/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

namespace {

void Set(engine::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// `sign` before the number. Appending (rather than "x" + std::to_string(n))
// keeps GCC 12's optimiser from a false string-bounds warning.
std::string Signed(char sign, int value) {
  std::string text(1, sign);
  text += std::to_string(value);
  return text;
}

// Shows `face` on `image`; true when it has a picture.
bool ShowFace(engine::ui::Image* image, int face) {
  // A missing image counts the same as a missing picture, so the caller falls back to digits.
  return image != nullptr && SetSpriteKey(image, "dice/face_" + std::to_string(face));
}

}  // namespace

void RollMatchView::SetDiceNumbers(int first, int second) {
  // Both pictures are needed to blank the text. If either fails, the text gives both faces, such
  // as "2 5", and a failed first face leaves the second image untouched.
  const bool pictures = ShowFace(iconDice1, first) && ShowFace(iconDice2, second);
  Set(iconDiceText,
      pictures ? std::string() : std::to_string(first) + " " + std::to_string(second));
}

void RollMatchView::SetUpPanel(int first, int second, int multiplier, int reward) {
  // Here too one missing picture brings back the digits of both faces.
  const bool pictures = ShowFace(panelDice1, first) && ShowFace(panelDice2, second);
  Set(dice1Text, pictures ? std::string() : std::to_string(first));
  Set(dice2Text, pictures ? std::string() : std::to_string(second));
  Set(multiPlierText, Signed('x', multiplier));
  Set(rewardText, std::to_string(reward));
}

void RollMatchView::ShowReward(int value) {
  Set(iconRewardText, Signed('+', value));
}

// The show lasts about 3.3 s for a multiplier of 1 and about 4.9 s above it, where the count-up
// adds a 0.4 s pause, a 0.7 s delay and 0.5 s of counting.
engine::Routine RollMatchView::RollMatched(int multiplier, int startValue, int endValue) {
  ShowReward(startValue);
  co_await engine::Wait(1.5);
  co_await engine::Wait(1.1);
  // At a multiplier of 1 the start and end values are equal, so there is nothing to count.
  if (multiplier > 1) {
    co_await engine::Wait(0.4);
    co_await UpdateDiceRewardValue(startValue, endValue);
  }
  co_await engine::Wait(0.2);
  co_await engine::Wait(0.5);
  co_await engine::NextFrame();
  Set(iconRewardText, "");
}

engine::Routine RollMatchView::UpdateDiceRewardValue(int startValue, int endValue) {
  co_await engine::Wait(0.7);
  const double begin = engine().clock().time();
  while (true) {
    const double elapsed = engine().clock().time() - begin;
    if (elapsed >= 0.5) break;
    // The value grows linearly and is cut to a whole number: from 3 to 30, at 0.25 s, it is 3 +
    // int(13.5), which shows +16.
    ShowReward(startValue + int((endValue - startValue) * elapsed / 0.5));
    co_await engine::NextFrame();
  }
  // The loop leaves at 0.5 s without drawing, so this line makes the exact final amount appear
  // whatever the frame rate.
  ShowReward(endValue);
}

engine::Routine RollMatchView::NextRoll(int first, int second) {
  co_await engine::Wait(0.5);
  co_await engine::Wait(0.3);
  // The old pair stays visible for 0.8 s before the swap, and the new one is held for 0.7 s before
  // the routine ends.
  SetDiceNumbers(first, second);
  co_await engine::Wait(0.7);
}

}  // namespace game

/*
 * Shows either the dice count or the full label on the board icon, and animates the count when
 * dice are added. AddDice sets the starting state and then runs Count, which rewrites the text
 * each frame until the target is reached. One routine handle is shared, so a new fill replaces a
 * running one.
 */
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void PiggyBankIcon::SetIcon(bool isActive, int diceCount, bool isFull) {
  if (iconRoot != nullptr) iconRoot->SetActive(isActive);
  if (!isActive) countRoutine.Stop();
  SetIconFullOrNot(isFull, diceCount);
}

void PiggyBankIcon::SetIconFullOrNot(bool isFull, int diceCount) {
  if (fullLabel != nullptr) fullLabel->SetActive(isFull);
  if (diceGroup != nullptr) diceGroup->SetActive(!isFull);
  if (!isFull && diceCountText != nullptr) diceCountText->SetText(std::to_string(diceCount));
}

void PiggyBankIcon::AddDice(int diceFrom, int diceTo, bool isFull) {
  if (iconAnimator != nullptr) iconAnimator->Play("filling", 0.0f);
  SetIconFullOrNot(isFull, diceFrom);
  // Two counts running together would overwrite each other's text.
  countRoutine.Stop();
  StartCoroutine(countRoutine, Count(diceFrom, diceTo));
}

void PiggyBankIcon::SetTimer(const std::string& text) {
  if (timerText != nullptr) timerText->SetText(text);
}

// Linear between the ends: from 10 to 20, 0.25 of 0.5 seconds gives 15. Time past the end is held
// at the target, and a zero duration jumps straight to it.
int PiggyBankIcon::CountAt(int from, int to, double elapsed, double duration) {
  const double t = duration > 0 ? std::min(1.0, elapsed / duration) : 1.0;
  return int(std::nearbyint(double(from) + double(to - from) * t));
}

engine::Routine PiggyBankIcon::Count(int diceFrom, int diceTo) {
  double elapsed = 0;
  while (elapsed < countDuration) {
    if (diceCountText != nullptr)
      diceCountText->SetText(std::to_string(CountAt(diceFrom, diceTo, elapsed, countDuration)));
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
  }
  // Sets the exact target, as the last frame in the loop falls short of the full duration.
  if (diceCountText != nullptr) diceCountText->SetText(std::to_string(diceTo));
}

}  // namespace game

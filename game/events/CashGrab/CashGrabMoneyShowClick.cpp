/*
 * Shows a tapped amount that moves along one of five paths, fades out and then destroys its own
 * object. Nothing moves until SetReward has been called.
 */
#include "game/events/CashGrab/CashGrabMoneyShowClick.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr float kRiseSpeed = 260;  // canvas units a second
constexpr float kPathSpread = 45;  // sideways drift between neighbouring paths

}  // namespace

void CashGrabMoneyShowClick::SetReward(uint64_t moneyWon, int path) {
  if (_rewardText) _rewardText->SetText("+" + std::to_string(moneyWon));
  // Path 3 goes straight; path 1 drifts by -90 units a second and path 5 by 90.
  driftX_ = float(std::clamp(path, 1, 5) - 3) * kPathSpread;
  shown_ = 0;
  started_ = true;
}

void CashGrabMoneyShowClick::Update() {
  if (!started_) return;
  const double dt = engine().clock().deltaTime();
  shown_ += dt;
  if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
    rect->anchoredPosition.edit().x += float(driftX_ * dt);
    rect->anchoredPosition.edit().y += float(kRiseSpeed * dt);
  }
  if (_rewardText) {
    const double left = std::max(0.0, kLifetime - shown_);
    // Full strength until the last 0.4 seconds, then a linear fade: with 0.2 seconds left, alpha
    // is 127.
    _rewardText->color.edit().a = uint8_t(255 * std::min(1.0, left / 0.4));
  }
  if (shown_ >= kLifetime) {
    started_ = false;
    engine().Destroy(&gameObject());
  }
}

}  // namespace game

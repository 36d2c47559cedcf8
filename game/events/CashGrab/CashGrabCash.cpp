/*
 * Moves one bank note each frame at the random speed and direction picked in SetUpCash, and ends
 * it by a tap or when its time runs out. Either end reports to the game, if one is set, and then
 * destroys the object.
 */
#include "game/events/CashGrab/CashGrabCash.h"

#include "engine/app/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/events/CashGrab/CashGrabGamePlay.h"

namespace game {

void CashGrabCash::SetUpCash(float speedMultiplier) {
  engine::Random& random = engine().random();
  speed = float(random.Range(minSpeed, maxSpeed)) * speedMultiplier;
  if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
    rect->anchoredPosition.edit().x += random.Range(-float(randomPos), float(randomPos));
  }
  directionVector = {random.Range(-0.25f, 0.25f), 1.0f};
}

void CashGrabCash::Update() {
  if (done_) return;
  const double dt = engine().clock().deltaTime();
  if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
    rect->anchoredPosition.edit().x += float(directionVector.x * speed * dt);
    rect->anchoredPosition.edit().y += float(directionVector.y * speed * dt);
  }
  fallen_ += dt;
  if (fallen_ >= time) {
    // Set before the report, so a tap and a time-out can't both lower the game's count of notes
    // left.
    done_ = true;
    if (gameplay) gameplay->GoneOffScreen();
    engine().Destroy(&gameObject());
  }
}

void CashGrabCash::ClickedOnItem() {
  if (done_) return;
  done_ = true;
  if (gameplay) gameplay->ClickOnCash(*this);
  engine().Destroy(&gameObject());
}

}  // namespace game

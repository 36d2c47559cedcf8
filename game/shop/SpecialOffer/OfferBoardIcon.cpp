/*
 * Builds the round board button that stands for an offer, and starts or stops the offer's
 * countdown through the hub's TimerManager. The builder returns the slot, button and timer text,
 * and the caller adds its own component and behaviour to them. A countdown is known by its key
 * alone, so the start and the stop have to pass the same string.
 */
#include "game/shop/SpecialOffer/OfferBoardIcon.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Timer/TimerManager.h"

namespace game {

namespace ui = engine::ui;

OfferBoardIconParts BuildOfferBoardIcon(engine::GameObject* parent, const std::string& buttonName,
                                        const std::string& caption, engine::Color color,
                                        engine::Vector2 at) {
  OfferBoardIconParts parts;
  parts.slot = ui::CreateUiObject(parent, buttonName + "Slot", {130, 150});
  ui::PlaceOnCanvas(parts.slot, at);
  parts.button = ui::CreateButton(parts.slot, buttonName, "", {120, 120}, color);
  parts.button->GetComponent<ui::Image>()->sprite = ui::CircleSprite(116);
  parts.button->GetComponent<ui::Image>()->type = engine::SpriteMode::Simple;
  engine::GameObject* root = &parts.button->gameObject();
  CenteredLabel(root, "Caption", caption, 24, {110, 36});
  ui::Image* pill =
      ui::CreatePanel(root, "TimerPill", {170, 38}, engine::Color{38, 50, 56, 230}, 19);
  pill->raycastTarget = false;
  // The pill is 38 high, so at 78 its top is at 59, right at the lower edge of the button, whose
  // half height is 60.
  ui::OffsetFromParent(pill, {0, 78});
  parts.timerText = CenteredLabel(&pill->gameObject(), "TimerText", "", 22, {160, 34},
                                  engine::Color{255, 241, 118, 255});
  // Only the button is hidden. The slot stays active, so a component placed on it keeps running
  // and can show the button later.
  root->SetActive(false);
  return parts;
}

bool StartOfferCountdown(const std::string& key, engine::TimeSpan remainTime,
                         std::function<void(const std::string&)> show,
                         std::function<void()> doAfter) {
  GameManager* hub = GameManager::instance();
  TimerManager* timers = hub != nullptr ? hub->timerManager : nullptr;
  // A false result tells the caller that neither show nor doAfter will be called for this key.
  if (timers == nullptr) {
    engine::Log::Error("The offer ", key, " has no countdown; it runs without one");
    return false;
  }
  timers->StartTimer(key, remainTime, std::move(show), std::move(doAfter));
  return true;
}

void StopOfferCountdown(const std::string& key) {
  GameManager* hub = GameManager::instance();
  if (hub != nullptr && hub->timerManager != nullptr) hub->timerManager->StopTimer(key);
}

}  // namespace game

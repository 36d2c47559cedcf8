/*
 * Fills a panel with one card per entry of the manager's revenge list and keeps the cards current.
 * Start ties CheckRevengeUsers to OnOpen: the first run builds the cards, later runs reuse them
 * and refresh visibility and texts. A card only shows its data and forwards its click; the click
 * handler lives in the panel, which tells ShutdownManager the shutdown type and then the rival.
 * The index of a card is the link between both classes, since the manager reads activeUserIndex
 * back when an attack lands.
 */
#include "game/city/Shutdown/RevengePanelScript.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/city/Shutdown/ShutdownManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

// ---- one card --------------------------------------------------------------------------

void RevengeCardScript::Setup(const std::string& pictureKey, const std::string& playerName,
                              const engine::DateTime& time, std::function<void()> buttonOnClick,
                              float widthSize) {
  if (picture) SetSpriteKey(picture, pictureKey);
  if (nameText) nameText->SetText(playerName);
  // Has to be set before SetUpActionText below, which computes the elapsed time from it.
  attackTime = time;
  if (button && buttonOnClick) button->onClick.AddListener(std::move(buttonOnClick));
  SetWidth(widthSize);
  SetUpActionText();
}

void RevengeCardScript::SetWidth(float width) {
  if (auto* rect = GetComponent<engine::ui::RectTransform>())
    rect->sizeDelta = {width, rect->sizeDelta->y};
}

std::string RevengeCardScript::ActionText(engine::TimeSpan elapsed) {
  // An attack time ahead of the clock gives a negative span; it is shown as 0 minutes.
  if (elapsed.ticks < 0) elapsed = {};
  const bool hours = elapsed.Days() > 0 || elapsed.Hours() > 0;
  // Days are folded into the hours: 2 days and 3 hours give 2 * 24 + 3 = 51 hours, while 59
  // minutes stay 59 minutes.
  const std::string count = hours ? std::to_string(elapsed.Days() * 24 + elapsed.Hours()) + " ساعت"
                                  : std::to_string(elapsed.Minutes()) + " دقیقه";
  return "<color=\"red\"> " + count + "<color=\"black\"> پیش تو رو مورد حمله قرار داد.";
}

void RevengeCardScript::SetUpActionText() {
  DataManager* data = DataManager::Instance();
  // The player state's clock comes first because ShutdownManager filters the attack reports by
  // that same clock.
  const engine::DateTime now = data ? data->Clock().Now() : engine().clock().Now();
  if (actionText) actionText->SetText(ActionText(now - attackTime));
}

// ---- the panel -------------------------------------------------------------------------

void RevengePanelScript::Start() {
  OnOpen = [this] { CheckRevengeUsers(); };
  if (closeButton) closeButton->onClick.AddListener([this] { ClosePanel(); });
  if (BlackBgButton) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
}

void RevengePanelScript::CheckRevengeUsers() {
  if (shutdownManager == nullptr) return;
  const auto& users = shutdownManager->GetRevengeUsers();
  if (!usersCreated) {
    usersCreated = true;
    if (!cardTemplate || revengeUsersParent == nullptr) return;
    for (std::size_t i = 0; i < users.size(); ++i) {
      RevengeCardScript* card = cardTemplate(revengeUsersParent, int(i));
      if (card == nullptr) continue;
      const int index = int(i);
      card->Setup(
          users[i].profileSprite, users[i].name, users[i].attackTime,
          [this, index] {
            // The list is read again at click time through the index, so no reference into it is
            // held between opens.
            const auto& list = shutdownManager->GetRevengeUsers();
            if (index >= int(list.size())) return;
            shutdownManager->SetShutdownType(list[std::size_t(index)].shutdownType);
            activeUserIndex = index;
            shutdownManager->StartCityChange(list[std::size_t(index)]);
          },
          containerWidth - 50);
      createdUsers.push_back(card);
    }
    return;
  }
  // All cards come back first, so the one hidden for an earlier choice is offered again once
  // another rival is active.
  for (RevengeCardScript* card : createdUsers)
    if (card) card->gameObject().SetActive(true);
  if (activeUserIndex >= 0 && activeUserIndex < int(createdUsers.size()) &&
      createdUsers[std::size_t(activeUserIndex)])
    createdUsers[std::size_t(activeUserIndex)]->gameObject().SetActive(false);
  for (RevengeCardScript* card : createdUsers)
    if (card) card->SetUpActionText();
}

}  // namespace game

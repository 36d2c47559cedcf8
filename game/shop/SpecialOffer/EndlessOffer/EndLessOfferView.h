#pragma once
// The endless chain's panel and its board icon: up to three cards (the
// current one unlocked, the next two locked below it), the time left in the
// window on the panel and on the icon, and the icon's dot while the current
// card is free.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class EndLessOfferCard;
class OfferBtnIcon;

class EndLessOfferView : public BasePanel {
 public:
  OfferBtnIcon* EndlessOfferIcon = nullptr;
  engine::GameObject* EndlessOfferNotif = nullptr;
  engine::ui::Text* timeText = nullptr;
  engine::ui::Text* iconTimerText = nullptr;
  std::vector<std::string> sideImages = {"endless/side0", "endless/side1", "endless/side2"};
  std::vector<std::string> albumPackSprites;
  engine::GameObject* CardsParent = nullptr;
  EndLessOfferCard* firstCard = nullptr;
  int indexSideSprite = 0;
  // "EndlessOfferCloseBtn".
  engine::ui::Button* closeButton = nullptr;
  // Builds a card object under `CardsParent` for chain index `index`.
  std::function<EndLessOfferCard*(engine::GameObject* parent, int index)> cardTemplate;

  void OpenPanel() override;
  using BasePanel::OpenPanel;
  void SetIconActive(bool isActive);
  void SetIconNotif(bool isActive);
  void UpdateIconTimer(int hoursLeft, int minutesLeft, int secondsLeft);
  void SetCardAppereance(EndLessOfferCard* card, uint64_t cash, int32_t dice, int32_t duration,
                         int32_t price, int albumIndex);
  // The taken card (first of `cards`) closes, goes after half a second while
  // the rest move up, and half a second later the new first card unlocks.
  void CardPurchasedDisplay(std::vector<EndLessOfferCard*> cards);
  engine::Routine CardPurchasedDisplayIE(std::vector<EndLessOfferCard*> cards);
  void CardCantPurchased(EndLessOfferCard* card);

  // "{h} ساعت {m} دقیقه" with hours, else "{m} دقیقه {s} ثانیه".
  static std::string PanelTimerText(int hours, int minutes, int seconds);
  // "{h} ساعت ", else "{m} دقیقه ", else "{s} ثانیه".
  static std::string IconTimerText(int hours, int minutes, int seconds);

 protected:
  void Start() override;

 private:
  engine::RoutineHandle purchasedDisplay_;
};

// The panel and, under `iconParent` (the offers' icon row), its icon
// "EndlessOfferIcon" with the button "EndlessOfferIconBtn", hidden.
EndLessOfferView* BuildEndLessOfferView(engine::Scene& scene, engine::GameObject* iconParent);

}  // namespace game

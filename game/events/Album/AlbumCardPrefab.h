#pragma once
// One card cell of the set page: the card's picture and name once owned (the
// not-owned picture and a dimmed name before), its star marks (lit once
// owned) and, for copies beyond the first, a "+ n" badge. An owned card's
// button shows the card large.

#include <array>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/config/AlbumDataSO.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class AlbumCardPrefab : public engine::Component {
 public:
  static constexpr int kStarMarks = 4;

  engine::ui::Text* activeCardNameTxt = nullptr;
  engine::ui::Text* deactiveCardNameTxt = nullptr;
  engine::ui::Text* cardCountTxt = nullptr;
  engine::ui::Image* cardImage = nullptr;
  engine::GameObject* cardCountObject = nullptr;
  std::array<engine::GameObject*, kStarMarks> starsOff{};
  std::array<engine::GameObject*, kStarMarks> starsOn{};
  engine::ui::Button* cardBtn = nullptr;
  std::string cardSprite;
  std::string cardName;

  // The cell of a card not owned: the not-owned picture, no badge, an inert
  // button, the name dimmed and the card's star marks unlit.
  void SetDefaultCardDisplay(const std::string& sprite, const std::string& deactiveSprite,
                             const std::string& name, config::AlbumCardRarity cardRarity);
  void SetCardName(bool isFounded);
  // Shows star marks 0 .. rarity of the unlit row.
  void SetCardStar(config::AlbumCardRarity cardRarity);
  // The cell of an owned card, `cardCount` copies, `cardOnClick` on a tap.
  void SetCardToActive(int cardCount, std::function<void()> cardOnClick);
  void SetCardCount(int cardCount);
  void SetCardButtonAction(std::function<void()> cardAction);
  void SetCardStarToActive();
};

}  // namespace game

#pragma once
// One slot of the pawn shelf: the pawn's picture over its plate, and the
// selection tick. A slot that was never filled ignores taps.

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/config/ConfigEnums.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PawnShelfItem : public engine::Component {
 public:
  using ClickAction = std::function<void(int, config::PawnType)>;

  engine::ui::Image* underPawnImage = nullptr;
  engine::ui::Image* pawnImage = nullptr;
  engine::GameObject* selectedGreenTick = nullptr;
  // The pawn's name under its picture (may be absent).
  engine::ui::Text* pawnName = nullptr;
  // The slot's place on the shelf; -1 until it is filled.
  int pawnIndex = -1;
  ClickAction clickOnItem;
  config::PawnType ItemType = config::PawnType::None;

  void SetPawnSprites(int index, const std::string& pawnSprite, const std::string& normalUnderPawn,
                      config::PawnType type, ClickAction tempClickOnItem);
  void SetItemDeactive();
  void SelectedItem(const std::string& underPawnSprite);
  void DeSelectItem(const std::string& underPawnSprite);
  // The slot's button.
  void ClickOnItem();
  bool IsSelected() const;
};

}  // namespace game

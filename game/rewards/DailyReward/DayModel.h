#pragma once
// One day slot of the daily reward panel: its background, what the day pays
// (dice, cash, an album pack, a pawn), the tick of a claimed day and the
// slot's button.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/render/Types.h"
#include "engine/scene/Component.h"
#include "game/core/config/ConfigEnums.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

enum class DayState;

class DayModel : public engine::Component {
 public:
  engine::ui::Image* dayBackground = nullptr;
  engine::ui::Text* dayNameTxt = nullptr;
  engine::ui::Text* moneyAmountTxt = nullptr;
  engine::ui::Text* diceAmountTxt = nullptr;
  engine::ui::Text* albumTxt = nullptr;
  engine::ui::Text* pawnTxt = nullptr;
  engine::GameObject* moneyRewardIcon = nullptr;
  engine::GameObject* diceRewardIcon = nullptr;
  engine::GameObject* albumRewardIcon = nullptr;
  engine::GameObject* pawnParent = nullptr;
  // On the pawn line: opens the pawn information over the panel.
  engine::ui::Button* pawnInfoButton = nullptr;
  engine::GameObject* tikIcon = nullptr;
  engine::GameObject* light = nullptr;
  engine::ui::Button* btnClaim = nullptr;
  engine::anim::Animator* DayAnimation = nullptr;
  config::PawnType pawnTypeTemp = config::PawnType::None;

  void Setup(DayState state, engine::Color bgDay, std::function<void()> claimAction,
             int diceRewardAmount, uint64_t moneyRewardAmount,
             std::optional<config::AlbumType> album, config::PawnType pawnType);
  void SetAmount(int diceRewardAmount, uint64_t moneyRewardAmount,
                 std::optional<config::AlbumType> album, config::PawnType pawnType);
  void PlayAnimation(const std::string& animationName);
  // The pawn information of the day's pawn (none: nothing).
  void OpenPanelPawnInfo();
};

}  // namespace game

#pragma once
// One milestone row of the invite panel: a slot per reward kind, shown for
// the kinds the milestone pays.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/config/ConfigEnums.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class InviteFriendRewards : public engine::Component {
 public:
  engine::GameObject* dice = nullptr;
  engine::GameObject* cash = nullptr;
  engine::GameObject* powerUp = nullptr;
  engine::GameObject* album = nullptr;
  engine::GameObject* pawn = nullptr;
  engine::GameObject* tournamentPremium = nullptr;
  engine::ui::Text* diceTxt = nullptr;
  engine::ui::Text* cashTxt = nullptr;
  engine::ui::Text* powerUpTxt = nullptr;
  engine::ui::Text* albumTxt = nullptr;
  engine::ui::Text* pawnTxt = nullptr;
  engine::ui::Text* tournamentPremiumTxt = nullptr;
  engine::ui::Image* albumPackImage = nullptr;
  engine::ui::Image* pawnImage = nullptr;
  // Whether the premium crown contest runs (its crowns show only then).
  bool contestRunning = false;

  // Hides the slots, then shows one per pair; a later pair of a kind
  // overwrites an earlier one's text.
  void SetRewardDisplay(const std::vector<std::pair<config::RewardItems, std::string>>& pairs,
                        const std::function<std::string(const std::string&)>& getAlbumSprite);
  void ResetWeekly();
};

}  // namespace game

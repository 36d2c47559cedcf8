#pragma once
// Board rush's panel and its HUD icon (the right-hand menu's board-rush
// button, with its countdown under it). The panel shows what the current
// city pays when the next one is unlocked: cash, dice and an album pack,
// each row only when it pays something, and the time left.

#include <string>
#include <vector>

#include "game/events/LiveOps/PowerUpView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class BoardRushView : public PowerUpView {
 public:
  engine::ui::Button* BtnBoardRushIcon = nullptr;
  engine::ui::Text* TimerText = nullptr;
  engine::GameObject* PanelDiceObjectReward = nullptr;
  engine::GameObject* PanelMoneyObjectReward = nullptr;
  engine::GameObject* PanelAlbumObjectReward = nullptr;
  engine::ui::Text* PanelDiceRewardText = nullptr;
  engine::ui::Text* PanelMoneyRewardText = nullptr;
  engine::ui::Text* PanelTimerText = nullptr;
  engine::ui::Image* albumImage = nullptr;
  engine::ui::Button* BtnOk = nullptr;
  // One picture per album pack type.
  std::vector<std::string> albumSprites;

  void SetIconActive(bool isActive) override;
  // The money row shows for a non-zero amount, the dice row for more than
  // none, the album row for a pack type of 0 or more.
  void SetRewards(int diceReward, uint64_t moneyReward, int albumIndex);

 protected:
  void Start() override;
  void ShowTime(const std::string& text) override;
};

}  // namespace game

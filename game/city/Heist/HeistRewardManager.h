#pragma once
// The heist's reward panel: the amount taken times the dice multiplier, the
// rival, the fountain of the reward's size and, when the top prize emptied
// the bank, the bankrupt overlays. Its collect pays the recorded reward once,
// unloads the heist and gives the turn back on the board.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class HeistRewardManager : public BasePanel {
 public:
  using Action = std::function<void()>;
  enum class HeistRewardParticleType { SmallReward = 0, MediumReward = 1, BigReward = 2 };

  static constexpr double kFountainDelay = 0.5;
  static constexpr double kBankruptDelay = 0.2;
  static constexpr float kAutoRollDelay = 1.3f;

  engine::ui::Button* collectBtn = nullptr;
  engine::ui::Image* playerImage = nullptr;
  std::array<engine::GameObject*, 3> fountains{};
  engine::ui::Text* reward = nullptr;
  engine::ui::Text* rewardMulti = nullptr;
  engine::ui::Text* rewardText = nullptr;
  engine::GameObject* normalPanel = nullptr;
  engine::GameObject* megaPanel = nullptr;
  engine::ui::Image* normalRivalImage = nullptr;
  engine::ui::Text* normalRivalName = nullptr;
  engine::ui::Image* megaRivalImage = nullptr;
  engine::ui::Text* megaRivalName = nullptr;
  engine::GameObject* bankruptHeist = nullptr;
  engine::GameObject* bankruptMegaHeist = nullptr;

  // Fills and opens the panel; its collect pays `rewardAmount` times the dice
  // multiplier once and unloads the heist.
  void SetHeistReward(uint64_t rewardAmount, HeistRewardParticleType particleType,
                      const std::string& rewardString, const std::string& rivalName,
                      bool isMegaHeist, bool isBankrupt, const std::string& rivalSprite,
                      Action beforeUnloadAction, Action afterUnloadAction);
  // The collect button.
  void Collect();
  bool Collected() const { return collected_; }

 private:
  engine::Routine EffectsIE(HeistRewardParticleType particleType, bool isBankrupt);
  void Unload();
  // Back on the board (the heist scene is gone): the turn comes back.
  static void FinishOnBoard(const Action& after);

  uint64_t amount_ = 0;
  bool collected_ = false;
  Action before_, after_;
  engine::RoutineHandle effectsCor_;
};

}  // namespace game

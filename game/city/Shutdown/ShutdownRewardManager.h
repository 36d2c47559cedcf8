#pragma once
// The shutdown's reward panel: the player's picture, the amount times the
// dice multiplier, the "amountXmultiplier" line, the outcome's text and, half
// a second after it opens, the small (blocked) or big (hit) explosion. Its
// collect button pays the attack's saved raid reward (or, with none saved,
// the amount times the dice multiplier) once and leaves the shutdown:
// the camera rig is reset before the unload, and after it the roll gate
// re-opens (1.3 s auto-roll delay), "ExitFromShutdown" is sent and quick win
// counts one shutdown.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/core/Features/City/IShutdownRewardManager.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ShutdownRewardManager : public BasePanel, public IShutdownRewardManager {
 public:
  using Action = std::function<void()>;
  static constexpr double kExplosionDelay = 0.5;
  static constexpr float kAutoRollDelay = 1.3f;

  engine::ui::Button* collectButton = nullptr;
  engine::ui::Image* playerPicture = nullptr;
  engine::GameObject* smallExplode = nullptr;
  engine::GameObject* bigExplode = nullptr;
  engine::ui::Text* reward = nullptr;
  engine::ui::Text* rewardMulti = nullptr;
  engine::ui::Text* rewardText = nullptr;
  void SetShutDownReward(uint64_t rewardAmount, ShutdownRewardParticleType type,
                         const std::string& rewardString, Action beforeUnloadAction,
                         Action afterUnloadAction) override;
  void SetBeforeCollect(Action beforeCollect) override {
    beforeCollect_ = std::move(beforeCollect);
  }
  void Collect();
  uint64_t Amount() const { return amount_; }

 private:
  engine::Routine ExplodeRoutine(ShutdownRewardParticleType type);

  uint64_t amount_ = 0;
  bool paid_ = false;
  Action beforeUnload_;
  Action afterUnload_;
  Action beforeCollect_;
  engine::RoutineHandle explodeCor_;
};

}  // namespace game

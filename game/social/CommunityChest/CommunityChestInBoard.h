#pragma once
// The community chest on the board: the chest (a button, object
// "CommunityChestInBoard"), its open button shown when the chest is ready
// ("CommunityChestOpenBtn"), the bubble that counts the jackpot up after a
// chest-tile landing, and the tutorial's tap on the chest.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Engine;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class CommunityChestController;

// Counts `text` up from `from` to `to` over `duration` seconds, once a frame,
// in the chest's amount format; it shows `to` at the end.
engine::Routine CountAmountUp(engine::Engine& engine, engine::ui::Text* text, uint64_t from,
                              uint64_t to, float duration);

class CommunityChestInBoard : public engine::Component {
 public:
  static constexpr float kCountSeconds = 2;

  CommunityChestController* controller = nullptr;
  engine::ui::Button* chestButton = nullptr;
  engine::anim::Animator* communityChestAnimator = nullptr;
  engine::ui::Button* chestOpenButton = nullptr;
  engine::anim::Animator* openButtonAnimator = nullptr;
  engine::GameObject* rewardSpot = nullptr;
  engine::anim::Animator* rewardSpotAnimator = nullptr;
  engine::ui::Text* rewardSpotAmountText = nullptr;
  std::function<void()> tutorialAction;
  engine::RoutineHandle countCoroutine;
  bool lastStatus = false;

  void SetButton(bool status);
  void AddMoneyFromTile(uint64_t oldReward, uint64_t currentReward, bool rewardState);
  void StartTutorial(uint64_t oldReward, uint64_t currentReward,
                     std::function<void()> clickOnChestAction);
  void PlayAnimationOpen();
  void PlayAnimationClose();
  void PlayAnimationMoney(bool isOpen);
  void PlayAnimationRemove();
  void PlayAnimationEnter();
  engine::Routine CountRoutine(uint64_t from, uint64_t to, float duration);
  // The bubble's text: " " + the grouped amount + " <sprite=0>".
  static std::string AmountText(uint64_t amount);

  // The taps on the chest and on its open button.
  void OnChestTap();
  void OnOpenButtonTap();
  // The board takes taps now: no panel open and the board is the active scene.
  static bool BoardTakesTaps();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Play(const char* state);
  engine::Routine TutorialIE(uint64_t oldReward, uint64_t currentReward);
  engine::RoutineHandle tutorialCor_;
  engine::RoutineHandle landingSoundCor_;
  // Keeps running after a newer count-up took countCoroutine: it closes its own bubble.
  engine::RoutineHandle finishingCor_;
  int countGeneration_ = 0;
};

}  // namespace game

#pragma once
// The single tournament's widget in the board's top bar: the tournament's
// icon, the bar toward the current milestone with its count (the required
// points first, then "/", then the points gathered), the milestone's reward
// and the countdown. Tapping it opens the panel; it only shows what the
// controller hands it.

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/TournamentSingleDataSO.h"
#include "game/tournaments/TournamentIcon/TournamentIconView.h"

namespace engine::ui {
class Image;
}

namespace game {

class TournamentSingleViewTop : public TournamentIconView {
 public:
  static constexpr const char* kTimerKey = "TournamentSingle";

  engine::GameObject* menuObject = nullptr;
  engine::ui::Image* tornomentIconImage = nullptr;  // also where the tokens fly
  engine::ui::Image* tournomentBGImage = nullptr;
  engine::ui::Image* tournomentIconBGImage = nullptr;
  engine::ui::Image* milestoneProgressBarAmount = nullptr;
  engine::ui::Image* tournomentTitleImage = nullptr;
  engine::ui::Image* albumImage = nullptr;
  engine::ui::Image* pawnRewardImage = nullptr;
  engine::ui::Text* tournamentAmountText = nullptr;
  engine::ui::Text* prizeAmountText = nullptr;
  engine::GameObject* cashRewardGameobject = nullptr;
  engine::GameObject* diceRewardGameobject = nullptr;
  engine::GameObject* megaHeistRewardGameobject = nullptr;
  engine::GameObject* albumRewardGameobject = nullptr;
  engine::GameObject* rewardAmountBG = nullptr;
  float fillBarDuration = 1;
  // Album pack pictures by album type.
  std::vector<std::string> albumSprites;

  void SetProgressPanel(const config::TournamentSingleDataSO::Theme& theme,
                        config::RewardItems rewardType, const std::string& prizeAmount,
                        int currentToken, int rewardTokenNeeded);
  void UpdateProgressBar(int tokenReceive, int currentToken, int rewardTokenNeeded,
                         config::RewardItems rewardType, const std::string& prizeAmount,
                         std::function<void()> doAfter);
  // True while the bar fills (a fill that was cut off, or never started on a
  // hidden bar, runs no completion).
  bool IsFilling() const { return fill_.IsRunning(); }
  // Restarts the "TournamentSingle" countdown; `doAfter` runs at its end.
  void StartTimer(engine::TimeSpan remaining, std::function<void()> doAfter);
  void StopTimer() { StopCountdown(kTimerKey); }
  void SetMilestoneReward(config::RewardItems rewardType, const std::string& text);
  // The bar from currentToken to currentToken + tokenReceive of
  // rewardTokenNeeded over fillBarDuration; a milestone reached plays its
  // sounds and empties the bar before `doAfter` runs.
  engine::Routine FillProgressBarIE(int tokenReceive, int currentToken, int rewardTokenNeeded,
                                    std::function<void()> doAfter);
  void SetActive(bool state);
  bool IsShown() const;

 private:
  engine::RoutineHandle fill_;
};

// Builds the widget under `topBar` (the board's top panel).
TournamentSingleViewTop* BuildTournamentSingleViewTop(engine::GameObject* topBar);

// The rows of the milestone reward table that both views share: which of
// the reward objects show for a kind.
struct MilestoneRewardLook {
  bool cash = false, dice = false, megaHeist = false, album = false, pawn = false;
  bool amountBackground = false;
};
MilestoneRewardLook LookOfMilestoneReward(config::RewardItems rewardType);
// The album picture of `text` read as an album type; "" when it names none.
std::string AlbumSpriteOf(const std::vector<std::string>& albumSprites, const std::string& text);
// The locked picture of the pawn numbered `text`; "" when it names none.
std::string LockedPawnSpriteOf(const std::string& text);

}  // namespace game

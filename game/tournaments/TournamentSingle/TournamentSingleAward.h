#pragma once
// One landing's points applied to the running single tournament: milestone
// after milestone until the points run out or the last milestone is done
// (then the spare points are dropped, as the tournament ends). Applying
// changes the document at once; the bar steps the top bar animates are kept
// in the result, so the earning and the rewards it owes are committed
// together and the animations only show what is saved.

#include <string>
#include <vector>

#include "game/core/config/ConfigEnums.h"

namespace game {

class TournamentSingleModel;

struct SingleAwardStep {
  int from = 0;  // points on the bar before the step
  int add = 0;
  int required = 0;
  // The milestone's reward shown beside the bar during the step.
  config::RewardItems rewardType = config::RewardItems::Dice;
  std::string prize;
};

struct SingleAward {
  int points = 0;
  std::vector<SingleAwardStep> steps;
  // Milestones this landing completed, first and last (inclusive); -1: none.
  int firstCompleted = -1;
  int lastCompleted = -1;
  // The last milestone was completed: the tournament is over (its milestone
  // index stays, its points are 0).
  bool completedTournament = false;
};

// Adds `points` to the running tournament's document.
SingleAward ApplyPoints(TournamentSingleModel& model, int points);

}  // namespace game

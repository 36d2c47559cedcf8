#pragma once
// One raid's tokens applied to the running daily slot: the entry bar of 5
// first (full when the tokens on it plus the tokens received pass 4; the
// overflow goes on), then milestone after milestone, then the score alone
// once the milestones are done. Applying changes the document at once; the
// bar steps the icon animates and the milestone rewards the award owes are
// kept in the result, so the earning and what it owes are committed together
// and the animations only show what is saved.

#include <string>
#include <vector>

namespace game {

class TournamentLeaderboardModel;

struct TokenAwardStep {
  bool entryBar = false;  // the lock bar towards 5, else a milestone's bar
  int from = 0;           // tokens on the bar before the step
  int add = 0;
  int required = 0;
  bool fills = false;
};

struct TokenAward {
  int amount = 0;
  bool wasEntered = false;
  bool wasFinished = false;
  // This award filled the entry bar.
  bool entered = false;
  std::vector<TokenAwardStep> steps;
  // Milestones this award completed, first and last (inclusive); -1: none.
  int firstCompleted = -1;
  int lastCompleted = -1;
  // This award completed the last milestone (the big reward is owed).
  bool finishedMilestones = false;
};

// Adds `amount` tokens to the running slot's document.
TokenAward ApplyTokens(TournamentLeaderboardModel& model, int amount);

}  // namespace game

#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardAward.h"

#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardModel.h"

namespace game {
namespace {

// Milestone after milestone until the tokens run out or the last one is done.
void FillMilestones(TournamentLeaderboardModel& model, TokenAward& award, int tokens,
                    bool afterCompletion) {
  TournamentLeaderboardJsonData& doc = *model.DataJson;
  const int milestones = static_cast<int>(model.RunningTournament().milestoneData.size());
  while (!doc.FinishedMilestones) {
    if (milestones == 0) {
      doc.TotalToken += tokens;
      return;
    }
    const int current = doc.CurrentToken;
    const int required = model.MilestoneTokenRequired();
    if (current + tokens < required) {
      // A bar that just emptied gets no step of nothing.
      if (tokens > 0 || !afterCompletion)
        award.steps.push_back({false, current, tokens, required, false});
      doc.CurrentToken += tokens;
      doc.TotalToken += tokens;
      return;
    }
    const int complete = required - current;
    award.steps.push_back({false, current, complete, required, true});
    doc.TotalToken += complete;
    tokens = current + tokens - required;
    if (award.firstCompleted < 0) award.firstCompleted = doc.CurrentMilestone;
    award.lastCompleted = doc.CurrentMilestone;
    if (doc.CurrentMilestone + 1 >= milestones) {
      // The last one: its token count and index stay; the spare joins the score.
      doc.FinishedMilestones = true;
      award.finishedMilestones = true;
      doc.TotalToken += tokens;
      return;
    }
    doc.CurrentToken = 0;
    doc.CurrentMilestone += 1;
    afterCompletion = true;
  }
  doc.TotalToken += tokens;
}

}  // namespace

TokenAward ApplyTokens(TournamentLeaderboardModel& model, int amount) {
  TournamentLeaderboardJsonData& doc = *model.DataJson;
  TokenAward award;
  award.amount = amount;
  award.wasEntered = doc.EnteredTournament;
  award.wasFinished = doc.FinishedMilestones;
  if (doc.FinishedMilestones) {
    doc.TotalToken += amount;
    return award;
  }
  if (doc.EnteredTournament) {
    FillMilestones(model, award, amount, false);
    return award;
  }
  const int onBar = doc.CurrentToken;
  constexpr int kBar = TournamentLeaderboardModel::kMinimumTokenToEnter;
  if (onBar + amount > kBar - 1) {
    const int complete = kBar - onBar;
    award.steps.push_back({true, onBar, complete, kBar, true});
    doc.TotalToken += complete;
    doc.EnteredTournament = true;
    doc.CurrentToken = 0;
    award.entered = true;
    // The overflow goes on to the first milestone (a step of 0 tokens included).
    FillMilestones(model, award, onBar + amount - kBar, false);
    return award;
  }
  award.steps.push_back({true, onBar, amount, kBar, false});
  doc.CurrentToken = onBar + amount;
  doc.TotalToken += amount;
  return award;
}

}  // namespace game

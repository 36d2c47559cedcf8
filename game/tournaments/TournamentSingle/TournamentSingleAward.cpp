/*
 * Walks a landing's points through the milestones, writing the progress straight into the model's
 * document and recording one bar step per pass.
 */
#include "game/tournaments/TournamentSingle/TournamentSingleAward.h"

#include "game/tournaments/TournamentSingle/TournamentSingleModel.h"

namespace game {

SingleAward ApplyPoints(TournamentSingleModel& model, int points) {
  TournamentSingleJsonData& doc = *model.DataJson;
  SingleAward award;
  award.points = points;
  // With 8 of 10 points and 15 to add, the first pass records a step of 2 and leaves 13; if the
  // next milestone needs 20, the second pass stores 13 and returns. Reaching the requirement
  // exactly completes the milestone.
  while (true) {
    const int current = doc.CurrentToken;
    const int required = model.MilestoneTokenRequired();
    SingleAwardStep step{current, points, required, config::RewardItems::Dice, ""};
    if (auto shown = model.GetRewardTypeAndAmount()) {
      step.rewardType = shown->first;
      step.prize = shown->second;
    }
    if (current + points < required) {
      award.steps.push_back(step);
      doc.CurrentToken = current + points;
      return award;
    }
    step.add = required - current;
    award.steps.push_back(step);
    points = current + points - required;
    if (award.firstCompleted < 0) award.firstCompleted = doc.CurrentMilestone;
    award.lastCompleted = doc.CurrentMilestone;
    doc.CurrentToken = 0;
    // A milestone list that ends (or a requirement of 0, which validation
    // refuses) completes the tournament rather than looping.
    if (model.IsLastMilestone() || required <= 0) {
      award.completedTournament = true;
      return award;
    }
    doc.CurrentMilestone += 1;
  }
}

}  // namespace game

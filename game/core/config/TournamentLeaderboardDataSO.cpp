/*
 * Fills the leaderboard tournaments from an ObjectReader, one overload per struct. The overload
 * for the whole asset reads the list of tournaments and the one block of points and rank prizes
 * they share; a tournament in turn holds its theme, big reward and milestones. Each key is spelled
 * exactly like the member it fills, mixed capitals included, so a renamed member does not rename
 * the key in the data.
 */
#include "game/core/config/TournamentLeaderboardDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

// The header exposes the overload for the whole asset; these five serve its nested structs and are
// declared ahead of their definitions.
void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO::Theme& v);
void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO::MilestoneData& v);
void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO::TournamentData& v);
void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO::RankReward& v);
void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO::BaseTournamentData& v);

void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO::Theme& v) {
  r.Field("Token2DSprite", v.Token2DSprite);
  r.Field("TournamentIconSprite", v.TournamentIconSprite);
  r.Field("TournamentIconBGSprite", v.TournamentIconBGSprite);
  r.Field("TournamentPanelBgSprite", v.TournamentPanelBgSprite);
  r.Field("TournamentPanelTopSprite", v.TournamentPanelTopSprite);
  r.Field("TournamentPanelTitleSprite", v.TournamentPanelTitleSprite);
  r.Field("TournamentBigRewardBGSprite", v.TournamentBigRewardBGSprite);
  r.Field("IconFillBarSprite", v.IconFillBarSprite);
}

void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO::MilestoneData& v) {
  r.Field("tokenRequired", v.tokenRequired);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO::TournamentData& v) {
  r.Field("name", v.name);
  r.Field("persianName", v.persianName);
  // The art keys sit in a nested struct with its own overload, not beside the name.
  r.Field("ThemeObjects", v.ThemeObjects);
  r.Field("bigReward", v.bigReward);
  r.Field("milestoneData", v.milestoneData);
}

void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO::RankReward& v) {
  // Plain text; the position a prize belongs to comes from the entry's place in rankRewards.
  r.Field("rank", v.rank);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO::BaseTournamentData& v) {
  r.Field("pointPerShieldShutdown", v.pointPerShieldShutdown);
  r.Field("pointPerShutdown", v.pointPerShutdown);
  r.Field("pointPerCoinHeist", v.pointPerCoinHeist);
  r.Field("pointPerMoneyHeist", v.pointPerMoneyHeist);
  r.Field("pointPerDiamondHeist", v.pointPerDiamondHeist);
  r.Field("pointPerGoldHeist", v.pointPerGoldHeist);
  r.Field("rankRewards", v.rankRewards);
}

void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO& v) {
  r.Field("tournamentData", v.tournamentData);
  r.Field("baseTournamentData", v.baseTournamentData);
  r.Field("rewardPanelBigRewardHeader", v.rewardPanelBigRewardHeader);
}

}  // namespace game::config

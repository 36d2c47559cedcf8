/*
 * Fills the single-player tournaments from an ObjectReader, one overload per struct. The asset is
 * a list of tournaments plus one header text they share; each tournament carries its theme,
 * milestones, big reward, duration and token numbers. Keys match the member names letter for
 * letter, and most here start with a capital.
 */
#include "game/core/config/TournamentSingleDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, TournamentSingleDataSO::Theme& v);
void ReadFields(ObjectReader& r, TournamentSingleDataSO::MilestoneData& v);
void ReadFields(ObjectReader& r, TournamentSingleDataSO::TournamentData& v);

void ReadFields(ObjectReader& r, TournamentSingleDataSO::Theme& v) {
  r.Field("Token3D", v.Token3D);
  r.Field("Token2DSprite", v.Token2DSprite);
  r.Field("TournamentPanelBgSprite", v.TournamentPanelBgSprite);
  r.Field("TournamentPanelMenuBgSprite", v.TournamentPanelMenuBgSprite);
  r.Field("TournamentPanelTopSprite", v.TournamentPanelTopSprite);
  r.Field("TournamentPanelTitleSprite", v.TournamentPanelTitleSprite);
  r.Field("TournamentIconSprite", v.TournamentIconSprite);
  r.Field("TournamentIconBGSprite", v.TournamentIconBGSprite);
  r.Field("TournamentBigRewardBGSprite", v.TournamentBigRewardBGSprite);
  r.Field("TournamentTileSprite", v.TournamentTileSprite);
}

void ReadFields(ObjectReader& r, TournamentSingleDataSO::MilestoneData& v) {
  // The leaderboard asset spells its counterpart tokenRequired, so milestone data cannot be copied
  // between the two assets unchanged.
  r.Field("TokenRequired", v.TokenRequired);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, TournamentSingleDataSO::TournamentData& v) {
  r.Field("Name", v.Name);
  r.Field("PersianName", v.PersianName);
  r.Field("ThemeObjects", v.ThemeObjects);
  r.Field("MilestoneDatas", v.MilestoneDatas);
  r.Field("BigReward", v.BigReward);
  // Whole hours; the reader fills an integer, as for the two token values below.
  r.Field("DurationHours", v.DurationHours);
  r.Field("PointPerToken", v.PointPerToken);
  r.Field("TokenOnBoard", v.TokenOnBoard);
}

void ReadFields(ObjectReader& r, TournamentSingleDataSO& v) {
  r.Field("Datas", v.Datas);
  r.Field("rewardPanelBigRewardHeader", v.rewardPanelBigRewardHeader);
}

}  // namespace game::config

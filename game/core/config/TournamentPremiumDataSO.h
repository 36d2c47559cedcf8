#pragma once
// Prizes of the premium crown contest by leaderboard position, and the authoring text they can be
// rebuilt from.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct TournamentPremiumDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "TournamentPremiumDataSO";

  struct RankReward {
    std::string rank;  // label, not read
    RewardList rewards;
  };

  std::vector<RankReward> rankRewards;  // element i is the prize of rank i + 1
  std::string text;                     // authoring source of rankRewards; not read by the game

  // Authoring command: rebuilds rankRewards from `text`, one rank per line.
  // A line "_" is a rank without rewards; any other line reads
  // "<P>% <words> <S> + <D> <words> + <A> <words>": a cash reward of P/100 of
  // the city's cash pack S (1-based), D dice and an album pack of type A
  // (1-based). A line it cannot read logs an error and gets no rewards.
  void FillData();
};

void ReadFields(ObjectReader& r, TournamentPremiumDataSO& v);

}  // namespace game::config

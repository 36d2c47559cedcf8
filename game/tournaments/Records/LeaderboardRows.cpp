/*
 * Turns a leaderboard reply into view rows that carry their own prizes, picture loader and
 * invitation. BuildLeaderboardRows walks the listed players in order, asks the source for each
 * position's prizes, and appends an own row if the list did not contain the player. RankPrizesOf
 * makes the prize texts from a configured reward list, and ShownRank works out the number to
 * display separately from the row index.
 */
#include "game/tournaments/Records/LeaderboardRows.h"

#include <algorithm>

#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/ui/Pictures/OtherPlayerPicture.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {
namespace {

// The result points into `list`, so it is valid only while that list is alive and unchanged.
template <typename T>
const T* First(const config::RewardList& list) {
  for (const auto& reward : list)
    if (const T* typed = reward.As<T>()) return typed;
  return nullptr;
}

}  // namespace

RankPrizes RankPrizesOf(const config::RewardList* rewards) {
  RankPrizes prizes;
  if (rewards == nullptr) return prizes;
  if (const auto* cash = First<config::CashReward>(*rewards))
    prizes.cash = ToReward(*cash)->ShowAmount();
  if (const auto* dice = First<config::DiceReward>(*rewards))
    prizes.dice = ToReward(*dice)->ShowAmount();
  if (const auto* album = First<config::AlbumReward>(*rewards))
    prizes.album = static_cast<int>(album->albumType);
  if (const auto* pawn = First<config::PawnReward>(*rewards))
    prizes.pawn = static_cast<int>(pawn->pawnType);
  // Only the first live-ops reward is looked at: if it is of another type, a Premium one later in
  // the list is not shown.
  if (const auto* liveOps = First<config::LiveOpsReward>(*rewards);
      liveOps && liveOps->rewardType == config::LiveOpsRewardType::Premium) {
    auto reward = ToReward(*liveOps);
    // An inactive premium reward leaves the text empty, the same as having no such prize.
    if (reward->IsActive()) prizes.premium = reward->ShowAmount();
  }
  return prizes;
}

std::pair<int, std::vector<TournamentLeaderBoardUserView>> BuildLeaderboardRows(
    const TournamentLeaderBoardData& data, const LeaderboardRowSource& source) {
  std::vector<TournamentLeaderBoardUserView> rows;
  // `position` counts from 0 and selects the prizes, so rank 1 asks for position 0. Without a
  // prize source the row shows none.
  auto row = [&](std::string name, TournamentLeaderBoardUserView::LoadIcon picture, int score,
                 int position, bool isPlayer, int xp,
                 TournamentLeaderBoardUserView::Invite invite) {
    const RankPrizes p = source.prizes ? source.prizes(position) : RankPrizes{};
    return TournamentLeaderBoardUserView(-1, std::move(name), std::move(picture), score, p.cash,
                                         p.dice, p.premium, p.album, p.pawn, isPlayer, xp, "",
                                         std::move(invite));
  };
  auto ownPicture = [](engine::ui::Image* image) { ShowPlayerPicture(image, OwnDisplayPicture()); };
  // The loader runs later, when the row is shown, so it keeps copies of the avatar name, index and
  // folder instead of a reference to the entry.
  auto otherPicture = [folder = source.pictureFolder](const LeaderboardUserData& entry) {
    return [folder, name = entry.userAvatar, index = entry.userIndexAvatar](
               engine::ui::Image* image) { ShowOtherPlayerPicture(image, name, index, folder); };
  };
  if (data.top100) {
    int playerIndex = -1;
    for (std::size_t i = 0; i < data.top100->size(); ++i) {
      const LeaderboardUserData& entry = (*data.top100)[i];
      const int position = static_cast<int>(i);
      // The empty check matters: without it an entry lacking an id would match a player lacking
      // one and be marked as the own row.
      if (!source.playerId.empty() && entry.userId == source.playerId) {
        playerIndex = position;
        // Name and experience come from the local source, but the score is the listed one;
        // `playerScore` serves only the appended row.
        rows.push_back(row(source.playerName, ownPicture, entry.tokenAmount, position, true,
                           source.playerXp, nullptr));
        continue;
      }
      // An entry without an id is treated as known, so its row offers no invitation.
      const bool known = entry.userId.empty() || std::find(source.known.begin(), source.known.end(),
                                                           entry.userId) != source.known.end();
      rows.push_back(row(entry.userName, otherPicture(entry), entry.tokenAmount, position, false,
                         entry.netWorth, known || !source.invite ? nullptr : source.invite(entry)));
    }
    if (playerIndex >= 0) return {playerIndex, std::move(rows)};
  }
  const int listed = static_cast<int>(rows.size());
  const int rank = data.current.rank;
  // With 100 players listed, rank 250 gives index 249 although there are only 101 rows, while rank
  // 42 gives 100. The index can therefore exceed the vector and must not be used as a subscript
  // unchecked.
  const int playerIndex = rank >= 100 ? rank - 1 : listed;
  // Prizes follow the backend's rank, not the row's place: rank 42 takes those of position 41.
  // Without a rank (0) the place after the last listed row is used.
  rows.push_back(row(source.playerName, ownPicture, source.playerScore,
                     rank > 0 ? rank - 1 : listed, true, source.playerXp, nullptr));
  return {playerIndex, std::move(rows)};
}

// The list wins over the backend's number: an id found at index 6 shows 7 whatever `current.rank`
// says. `playerIndex` counts only when neither gives a rank.
int ShownRank(const TournamentLeaderBoardData& data, const std::string& playerId, int playerIndex) {
  if (data.top100 && !playerId.empty())
    for (std::size_t i = 0; i < data.top100->size(); ++i)
      if ((*data.top100)[i].userId == playerId) return static_cast<int>(i) + 1;
  return data.current.rank > 0 ? data.current.rank : playerIndex + 1;
}

}  // namespace game

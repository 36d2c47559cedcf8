#pragma once
// One row of a tournament leaderboard panel, built from the reply records by
// the daily tournament and the premium contest.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine::ui {
class Image;
}

namespace game {

// The shared player-information popup (the friends feature's).
class ProfileInfoPopup;

struct TournamentLeaderBoardUserView {
  using LoadIcon = std::function<void(engine::ui::Image*)>;
  using Invite = std::function<void(ProfileInfoPopup*)>;

  TournamentLeaderBoardUserView(int32_t id, std::string name, LoadIcon loadIconAction,
                                int32_t score, std::string rankCashReward,
                                std::string rankDiceReward, std::string rankTournamentPremiumReward,
                                int32_t rankAlbumRewardSpriteIndex, int32_t rankPawnRewardTypeIndex,
                                bool isPlayer, int32_t networth, std::string activePawn,
                                Invite inviteAction)
      : Id(id),
        Name(std::move(name)),
        LoadIconAction(std::move(loadIconAction)),
        Score(score),
        RankCashReward(std::move(rankCashReward)),
        RankDiceReward(std::move(rankDiceReward)),
        RankTournamentPremiumReward(std::move(rankTournamentPremiumReward)),
        RankPawnRewardTypeIndex(rankPawnRewardTypeIndex),
        RankAlbumRewardSpriteIndex(rankAlbumRewardSpriteIndex),
        IsPlayer(isPlayer),
        Networth(networth),
        ActivePawn(std::move(activePawn)),
        InviteAction(std::move(inviteAction)) {}

  int32_t Id = -1;  // always -1
  std::string Name;
  // Fills the row's avatar when the row is shown; empty leaves the image as it is.
  LoadIcon LoadIconAction;
  int32_t Score = 0;
  // Amount texts of the position's prizes; empty when there is none.
  std::string RankCashReward;
  std::string RankDiceReward;
  std::string RankTournamentPremiumReward;
  // PawnType value of the pawn prize; -1 when none.
  int32_t RankPawnRewardTypeIndex = -1;
  // Album-type index of the album-pack prize; -1 when none.
  int32_t RankAlbumRewardSpriteIndex = -1;
  bool IsPlayer = false;
  int32_t Networth = 0;
  // Sprite key of the row owner's active pawn.
  std::string ActivePawn;
  // The popup's add-friend action; empty: no add-friend button.
  Invite InviteAction;
};

}  // namespace game

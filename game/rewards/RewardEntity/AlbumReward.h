#pragma once
// An album pack. Its cards are drawn from the current album when the pack is
// opened: one of the pack's guaranteed rarity, then the rest by the rarity
// chances, never the same card twice in one pack.
//
//   AlbumReward pack(config::AlbumType::Golden);
//   auto cards = pack.GetCards();   // a fresh draw
//   pack.Claim({});                 // grants exactly those cards

#include <array>
#include <optional>
#include <vector>

#include "game/core/config/AlbumDataSO.h"
#include "game/core/config/AlbumPackDataSO.h"
#include "game/rewards/RewardEntity/Reward.h"

namespace engine {
class Random;
}

namespace game {

class AlbumReward : public Reward {
 public:
  using AlbumCard = config::AlbumDataSO::AlbumCard;
  // The current album's cards by rarity (OneStar .. FourStars).
  using CardPool = std::array<std::vector<AlbumCard>, 4>;

  AlbumReward() = default;
  explicit AlbumReward(config::AlbumType albumType) : albumType(albumType) {}
  void UpdateReward(config::AlbumType type) { albumType = type; }

  // Draws the cards when none are drawn yet, hands them to the album and
  // forgets them. The dictionary is not read.
  void Claim(const ClaimDictionary& dictionary) override;
  std::string ShowAmount() const override { return std::to_string(static_cast<int>(albumType)); }
  RewardItems GetRewardItem() const override { return RewardItems::Album; }

  // Draws a new pack into `rewardCards`.
  void GenerateRewardCards();
  // The current album's cards, walked set by set, by rarity.
  CardPool GetAllAlbumCards() const;
  // Takes a uniform card out of `cards`; nothing when it is empty.
  std::optional<AlbumCard> GetRandomCardFromList(std::vector<AlbumCard>& cards) const;
  // The same with the given random source; `cards` must not be empty.
  static AlbumCard TakeRandomCard(std::vector<AlbumCard>& cards, engine::Random& random);
  // Always a fresh draw; the cards Claim then grants.
  std::vector<AlbumCard> GetCards();

  // The rarity of a drawn card for a uniform value `v` in [0, 1]: the first
  // three chances in turn, and whatever they leave goes to FourStars.
  static config::AlbumCardRarity DrawRarity(float v,
                                            const config::AlbumPackDataSO::AlbumPackInfo& pack);
  // Draws a pack from `pool` (emptied of the drawn cards). A rarity without
  // cards left falls back to the nearest one that has some (the higher first);
  // with no card left at all the pack ends short. Both are logged.
  static std::vector<AlbumCard> DrawPack(CardPool& pool,
                                         const config::AlbumPackDataSO::AlbumPackInfo& pack,
                                         engine::Random& random);

  config::AlbumType albumType = config::AlbumType::Basic;
  // The drawn cards: none until drawn, none again after the claim.
  std::optional<std::vector<AlbumCard>> rewardCards;

 protected:
  std::shared_ptr<Reward> CloneReward() const override {
    return std::make_shared<AlbumReward>(albumType);
  }
};

}  // namespace game

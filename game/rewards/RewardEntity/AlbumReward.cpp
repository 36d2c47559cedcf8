/*
 * Draws the cards of an album pack and grants them to the current album. Cards are copied into a
 * pool grouped by rarity, and DrawPack removes each one it picks, so an entry cannot come up twice
 * in a pack. The result waits in `rewardCards`: GetCards replaces it with a new draw and returns a
 * copy, while Claim hands over what is stored and clears it. Calling GetCards before Claim
 * therefore shows the player the cards that will be granted.
 */
#include "game/rewards/RewardEntity/AlbumReward.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AlbumDataSO.h"

namespace game {
namespace {

using config::AlbumCardRarity;
using PackInfo = config::AlbumPackDataSO::AlbumPackInfo;

IAlbumController* Album() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->albumController : nullptr;
}

// The rarity `wanted`, or the nearest one with cards left (the higher one on
// a tie); nothing when the pool is empty.
std::optional<int> RarityWithCards(const AlbumReward::CardPool& pool, int wanted) {
  // The largest distance spans the whole array, so any non-empty rarity is found. With `wanted` 1
  // and that list empty, the order is 2, 0, 3; candidates outside the array are skipped.
  const int last = static_cast<int>(pool.size()) - 1;
  for (int distance = 0; distance <= last; ++distance) {
    for (int candidate : {wanted + distance, wanted - distance}) {
      if (candidate >= 0 && candidate <= last && !pool[std::size_t(candidate)].empty())
        return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace

// Each failed test subtracts its chance, so the next one compares against the remainder. With
// chances 0.5, 0.3 and 0.15, a `v` of 0.9 becomes 0.4, then 0.1, and gives ThreeStars; 0.97 passes
// all three and gives FourStars.
AlbumCardRarity AlbumReward::DrawRarity(float v, const PackInfo& pack) {
  if (v <= pack.OneStarChance) return AlbumCardRarity::OneStar;
  v -= pack.OneStarChance;
  if (v <= pack.TwoStarChance) return AlbumCardRarity::TwoStars;
  v -= pack.TwoStarChance;
  if (v <= pack.ThreeStarChance) return AlbumCardRarity::ThreeStars;
  return AlbumCardRarity::FourStars;
}

AlbumReward::CardPool AlbumReward::GetAllAlbumCards() const {
  CardPool pool;
  IAlbumController* album = Album();
  if (album == nullptr) return pool;
  for (const auto& set : album->GetCurrentAlbumSets()) {
    for (const AlbumCard& card : set.cards) {
      const int rarity = static_cast<int>(card.rarity);
      // A rarity outside the four lists would index past the array, so such a card is left out of
      // the pool.
      if (rarity >= 0 && rarity < static_cast<int>(pool.size()))
        pool[std::size_t(rarity)].push_back(card);
    }
  }
  return pool;
}

AlbumReward::AlbumCard AlbumReward::TakeRandomCard(std::vector<AlbumCard>& cards,
                                                   engine::Random& random) {
  const int index = random.Range(0, static_cast<int>(cards.size()));
  AlbumCard card = cards[std::size_t(index)];
  cards.erase(cards.begin() + index);
  return card;
}

std::optional<AlbumReward::AlbumCard> AlbumReward::GetRandomCardFromList(
    std::vector<AlbumCard>& cards) const {
  DataManager* data = DataManager::Instance();
  if (cards.empty() || data == nullptr) return std::nullopt;
  return TakeRandomCard(cards, data->Rng());
}

std::vector<AlbumReward::AlbumCard> AlbumReward::DrawPack(CardPool& pool, const PackInfo& pack,
                                                          engine::Random& random) {
  std::vector<AlbumCard> drawn;
  auto drawOne = [&](AlbumCardRarity wanted) {
    const auto rarity = RarityWithCards(pool, static_cast<int>(wanted));
    if (!rarity) {
      engine::Log::Error("Album pack ", pack.PackName,
                         ": the album has no card left to draw; the pack holds ", drawn.size(),
                         " cards");
      return false;
    }
    if (*rarity != static_cast<int>(wanted))
      engine::Log::Warning("Album pack ", pack.PackName, ": no card of rarity ",
                           static_cast<int>(wanted), " left; one of rarity ", *rarity,
                           " is drawn instead");
    drawn.push_back(TakeRandomCard(pool[std::size_t(*rarity)], random));
    return true;
  };
  // The guaranteed card counts toward CardsCount, so the loop starts at 1: a pack of 5 makes four
  // chance draws. If even this first draw fails, the pool is empty and the result is too.
  if (!drawOne(pack.PackGuaranteeCardStar)) return drawn;
  for (int i = 1; i < pack.CardsCount; ++i) {
    if (!drawOne(DrawRarity(random.Value(), pack))) break;
  }
  return drawn;
}

void AlbumReward::GenerateRewardCards() {
  // An empty list is stored before anything can fail, because GetCards and Claim dereference
  // `rewardCards` even after an early return.
  rewardCards.emplace();
  DataManager* data = DataManager::Instance();
  const config::AlbumPackDataSO* packs = data ? data->albumPackDataSO : nullptr;
  const int type = static_cast<int>(albumType);
  if (packs == nullptr || type < 0 || type >= static_cast<int>(packs->AlbumPacksData.size())) {
    engine::Log::Error("Album pack ", type, " is not configured; the pack holds no cards");
    return;
  }
  CardPool pool = GetAllAlbumCards();
  *rewardCards = DrawPack(pool, packs->AlbumPacksData[std::size_t(type)], data->Rng());
}

std::vector<AlbumReward::AlbumCard> AlbumReward::GetCards() {
  GenerateRewardCards();
  return *rewardCards;
}

void AlbumReward::Claim(const ClaimDictionary& /*dictionary*/) {
  // An empty stored draw counts as not drawn, so the claim tries once more.
  if (!rewardCards || rewardCards->empty()) GenerateRewardCards();
  if (IAlbumController* album = Album()) {
    album->GetAlbumCards(*rewardCards);
  } else {
    engine::Log::Error("AlbumReward: no album; ", rewardCards->size(), " cards are not granted");
  }
  // Cleared even when no album took the cards, so a later claim starts with a new draw.
  rewardCards.reset();
}

}  // namespace game

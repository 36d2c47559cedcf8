// The album's two star chests: whether the current one is affordable, the
// chest panel, and buying: the stars are paid with card copies and the
// chest's rewards handed to the reward panel in the same commit.

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/Album/AlbumStarSearch.h"
#include "game/events/Album/AlbumViewChestPanel.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"

namespace game {

// Compares the same counts and prices that BuyChest uses, so the notification icon and the
// purchase agree. A 4-star card owned three times adds 8 stars while the album runs, because one
// copy is held back, and 12 once it is Finished. Without a model the answer is false.
bool AlbumController::ChestRewardActive() {
  AlbumModel* model = Model();
  if (model == nullptr) return false;
  if (CurrentAlbumState() == AlbumState::Finished)
    return model->PlayerCardsStarCount() >= model->NotAlbumChestRequiredStars();
  return model->PlayerExtraCardsStarCount() >= model->AlbumChestRequiredStars();
}

// The state picks the star count, the price and the purchase callback together. BuyChest does not
// look at the state itself: the callback chosen here decides which chest is bought, and the stars
// are counted again at that moment.
void AlbumController::ClickOnChestBtn() {
  AlbumModel* model = Model();
  if (model == nullptr || _viewChest == nullptr) return;
  if (CurrentAlbumState() == AlbumState::Finished) {
    _viewChest->SetPanelChest(true, model->PlayerCardsStarCount(),
                              model->NotAlbumChestRequiredStars(), [this] { GetNotAlbumChest(); });
  } else {
    _viewChest->SetPanelChest(false, model->PlayerExtraCardsStarCount(),
                              model->AlbumChestRequiredStars(), [this] { GetAlbumChest(); });
  }
}

void AlbumController::GetAlbumChest() {
  BuyChest(false);
}

void AlbumController::GetNotAlbumChest() {
  BuyChest(true);
}

// Both chests share this path and differ in their card pool, price, rewards and event names. The
// order matters: the stars are counted and checked first, then the purchase is reported, then the
// cards are removed, and the rewards go to the panel last.
void AlbumController::BuyChest(bool finishedChest) {
  AlbumModel* model = Model();
  if (model == nullptr) return;
  const int owned =
      finishedChest ? model->PlayerCardsStarCount() : model->PlayerExtraCardsStarCount();
  const int price =
      finishedChest ? model->NotAlbumChestRequiredStars() : model->AlbumChestRequiredStars();
  // A chest not paid for in full is not handed over.
  if (owned < price) {
    engine::Log::Warning("The album chest costs ", price, " stars; ", owned, " are owned");
    return;
  }
  // The reported number is the stars held before paying, which is why it is taken from `owned` and
  // not counted again after the removal.
  IOutsideAnalytics::Current().NewDesignEvent(
      std::string(finishedChest ? "Album Chest:NonAlbum chest:" : "Album Chest:Album chest:") +
      std::to_string(owned));
  // For the running album the pool is PlayerExtraCards, whose counts already leave one copy out. A
  // card owned three times enters with two, so its last copy cannot be spent and no set loses a
  // card. The finished chest may use up every copy.
  RemoveCardsBasedOnStarsNeeded(
      price, finishedChest ? model->PlayerAllCards() : model->PlayerExtraCards());

  const config::RewardList rewards =
      finishedChest ? model->NotAlbumChestRewards() : model->AlbumChestRewards();
  std::vector<config::AlbumType> packs;
  const IRewardManager::ItemList items = RewardItems(rewards, true, &packs);
  const std::string eventName = finishedChest ? "NonAlbumChest" : "AlbumChest";
  // The lambda holds its own copies of the packs, rewards and event name, so it does not depend on
  // this call's locals. Pack types count from zero, hence the + 1: type 0 is reported as "1 Star".
  auto after = [this, packs, rewards, eventName] {
    for (config::AlbumType pack : packs)
      IOutsideAnalytics::Current().NewDesignEvent(
          "Album Pack:" + std::to_string(static_cast<int>(pack) + 1) + " Star:Chest");
    RewardResourceEvents(rewards, eventName);
  };
  // The cards spent and the rewards owed reach the disk in one commit.
  if (IRewardManager* panel = Rewards()) {
    panel->GetMultipleRewards(items, finishedChest ? "Album/NonAlbumChest" : "Album/AlbumChest",
                              std::make_shared<DefaultRewardHeaderConfig>(), std::move(after),
                              RewardStyle::Chest, false, false, SceneType::Board);
  } else {
    engine::Log::Error("The album has no reward panel; the chest pays nothing");
  }
}

// Turns every copy into its star value, lets the star search choose which values to pay with, then
// maps those values back to concrete cards. For a price of 5 with one 2-star copy and two 3-star
// copies, the values are 2, 3, 3 and the choice is 2 + 3; with only the 3-star copies it is 3 + 3.
// The list is taken by value because the draws below use up its counts.
void AlbumController::RemoveCardsBasedOnStarsNeeded(
    int starsNeeded, std::vector<AlbumModel::CardInfo> playerAllCards) {
  AlbumModel* model = Model();
  if (model == nullptr) return;
  // Clones by star value 1..4, in list order.
  std::array<std::vector<AlbumModel::CardInfo>, 4> buckets;
  for (const AlbumModel::CardInfo& clone : playerAllCards) {
    const int stars = model->StarsOf(clone.SetIndex, clone.CardIndex);
    // StarsOf gives 0 for a card the current album does not have. Such a clone cannot pay for
    // anything, and letting it through would index the array at -1.
    if (stars < 1 || stars > 4 || clone.Count < 1) continue;
    buckets[std::size_t(stars - 1)].push_back(clone);
  }
  // One number per copy, not per card: a 2-star clone with a count of 3 adds 2, 2, 2.
  std::vector<int> numbers;
  for (int v = 1; v <= 4; ++v)
    for (const auto& clone : buckets[std::size_t(v - 1)])
      numbers.insert(numbers.end(), clone.Count, v);
  const std::optional<std::vector<int>> chosen =
      AlbumStarSearch::GetClosestTotal(std::move(numbers), starsNeeded);
  if (!chosen) {
    engine::Log::Warning("Album: ", starsNeeded, " stars cannot be paid; no card is spent");
    return;
  }
  // Without a DataManager there is no random source, and each draw takes the first clone of its
  // bucket.
  engine::Random* random = nullptr;
  if (DataManager* data = DataManager::Instance()) random = &data->Rng();
  std::vector<AlbumModel::CardInfo> request;
  for (int v = 1; v <= 4; ++v) {
    auto& bucket = buckets[std::size_t(v - 1)];
    for (int value : *chosen) {
      // The empty check comes before the draw, so an index is not asked for when there is nothing
      // to pick from.
      if (value != v || bucket.empty()) continue;
      // The draw is among clones, not copies: a card with five spare copies is one entry in the
      // bucket, just like a card with one.
      const int index = random ? random->Range(0, static_cast<int>(bucket.size())) : 0;
      AlbumModel::CardInfo& clone = bucket[std::size_t(index)];
      // Repeated draws of the same card are added up, so RemovePlayerCards gets one request per
      // card.
      auto entry = std::find_if(request.begin(), request.end(), [&](const auto& r) {
        return r.SetIndex == clone.SetIndex && r.CardIndex == clone.CardIndex;
      });
      if (entry != request.end()) {
        ++entry->Count;
      } else {
        request.emplace_back(clone.SetIndex, clone.CardIndex, 1);
      }
      // A used-up clone leaves the bucket so that it cannot be drawn again. `clone` refers into
      // the bucket, so this has to come after its last use.
      if (--clone.Count == 0) bucket.erase(bucket.begin() + index);
    }
  }
  model->RemovePlayerCards(request);
}

// ---- tester hooks -----------------------------------------------------------------------

void AlbumController::TestGetAllAlbumCards() {
  AlbumModel* model = Model();
  if (model == nullptr) return;
  std::vector<config::AlbumDataSO::AlbumCard> missing;
  for (const auto& set : model->AlbumSets())
    for (const auto& card : set.cards)
      if (model->IsNewCard(card.setIndex, card.cardIndex)) missing.push_back(card);
  // The cards are granted through the controller's GetAlbumCards in one call instead of being
  // written into the model directly.
  GetAlbumCards(missing);
}

// An index outside the album gives no configured cards, so GetAlbumCards then receives an empty
// list.
void AlbumController::FinishSetTest(int setIndex) {
  AlbumModel* model = Model();
  if (model == nullptr) return;
  std::vector<config::AlbumDataSO::AlbumCard> missing;
  for (const auto& card : model->GetDataCardsInSet(setIndex))
    if (model->IsNewCard(card.setIndex, card.cardIndex)) missing.push_back(card);
  GetAlbumCards(missing);
}

int AlbumController::GetSetCountTest() {
  AlbumModel* model = Model();
  return model ? model->TotalSetCount() : 0;
}

// Switching on also gives the album a new finish time, a full duration from now. UpdateAlbumState
// runs afterwards so that it sees the changed flag.
void AlbumController::SetAlbumStateTest(bool state) {
  if (AlbumModel* model = Model()) model->SetIsAlbumActive(state);
  UpdateAlbumState();
}

}  // namespace game

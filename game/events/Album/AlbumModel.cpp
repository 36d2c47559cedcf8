/*
 * Joins the configured albums with the player's saved document and answers what is owned, what it
 * is worth in stars and how much time is left. The configuration gives sets, rarities, rewards and
 * durations; the document gives card counts, claimed sets and the finish time. Changes are made
 * directly in the store's document through DataJson and FindSet, so there is no second copy to
 * keep in step. Create must succeed first, because the other methods count on at least one
 * configured album. Each owned card has a single entry with a count of 1 or more, and adding and
 * removing cards keep it so.
 */
#include "game/events/Album/AlbumModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

// Returns nothing when no album is configured. CurrentAlbum depends on this check: with an empty
// list its clamp would get an upper bound of -1 and there would be no album to return.
std::optional<AlbumModel> AlbumModel::Create(DataManager& data) {
  const config::AlbumDataSO* dataSO = data.albumDataSO;
  if (dataSO == nullptr || dataSO->albums.empty()) {
    engine::Log::Error("albumDataSO is not initialized.");
    return std::nullopt;
  }
  AlbumModel model(data, *dataSO);
  model.LoadData();
  return model;
}

// An existing document is left as it is; only a player without one gets a new, empty document.
void AlbumModel::LoadData() {
  if (!data_->AlbumJson) {
    CreateData();
    SaveData();
  }
}

void AlbumModel::SaveData() {
  // The document already is the store's object; a freshly created one is
  // handed over here.
  if (!data_->AlbumJson) data_->AlbumJson = std::make_shared<AlbumJsonData>();
}

// Replaces whatever document the store holds, so calling it for a player with progress would drop
// that progress. LoadData calls it only when there is none.
void AlbumModel::CreateData() {
  data_->AlbumJson = std::make_shared<AlbumJsonData>();
}

// Creates the document if the store has none, so callers can use the reference without a check.
// The method is const, yet the reference is writable: the document belongs to the store, not to
// the model.
AlbumJsonData& AlbumModel::DataJson() const {
  if (!data_->AlbumJson) data_->AlbumJson = std::make_shared<AlbumJsonData>();
  return *data_->AlbumJson;
}

// Gives a valid album even when the saved index does not fit the configuration. With 3 albums,
// index 5 falls back to album 2 and index -1 to album 0. The saved index is not corrected, and the
// error is logged once per model because this is called on nearly every read.
const AlbumModel::Album& AlbumModel::CurrentAlbum() const {
  const int count = static_cast<int>(dataSO_->albums.size());
  const int index = CurrentAlbumIndex();
  if (index >= 0 && index < count) return dataSO_->albums[static_cast<std::size_t>(index)];
  const int fallback = std::clamp(index, 0, count - 1);
  if (!indexFallbackLogged_) {
    indexFallbackLogged_ = true;
    engine::Log::Error("The saved album ", index, " is not configured (", count, " albums); album ",
                       fallback, " is shown");
  }
  return dataSO_->albums[static_cast<std::size_t>(fallback)];
}

std::string AlbumModel::SetName(int setIndex) const {
  if (setIndex < 0 || setIndex >= TotalSetCount()) return {};
  return AlbumSets()[static_cast<std::size_t>(setIndex)].setName;
}

int AlbumModel::TotalSetCardCount(int setIndex) const {
  if (setIndex < 0 || setIndex >= TotalSetCount()) return 0;
  return static_cast<int>(AlbumSets()[static_cast<std::size_t>(setIndex)].cards.size());
}

std::vector<AlbumModel::AlbumCard> AlbumModel::GetDataCardsInSet(int setIndex) const {
  if (setIndex < 0 || setIndex >= TotalSetCount()) return {};
  return AlbumSets()[static_cast<std::size_t>(setIndex)].cards;
}

int AlbumModel::TotalCardCount() const {
  int total = 0;
  for (const AlbumSet& set : AlbumSets()) total += static_cast<int>(set.cards.size());
  return total;
}

// Returns null for a set the player has no entry for. The pointer leads into the document, so
// writing through it changes the save, and it must not be kept while sets are added or removed.
AlbumModel::SetInfo* AlbumModel::FindSet(int setIndex) const {
  for (SetInfo& set : DataJson().PlayerSets)
    if (set.SetIndex == setIndex) return &set;
  return nullptr;
}

std::vector<AlbumModel::CardInfo> AlbumModel::GetPlayerCardsInSet(int setIndex) const {
  const SetInfo* set = FindSet(setIndex);
  return set ? set->SetCards : std::vector<CardInfo>{};
}

std::vector<AlbumModel::CardInfo> AlbumModel::PlayerAllCards() const {
  std::vector<CardInfo> cards;
  for (const SetInfo& set : DataJson().PlayerSets)
    cards.insert(cards.end(), set.SetCards.begin(), set.SetCards.end());
  return cards;
}

// Counts different cards, not copies, to match TotalCardCount.
int AlbumModel::PlayerAllCardsCount() const {
  int count = 0;
  for (const SetInfo& set : DataJson().PlayerSets) count += static_cast<int>(set.SetCards.size());
  return count;
}

// Keeps one copy of each card out of the result: a count of 3 becomes 2, and a count of 1 is left
// out. The entries are new objects, so changing them does not touch the document.
std::vector<AlbumModel::CardInfo> AlbumModel::PlayerExtraCards() const {
  std::vector<CardInfo> extra;
  for (const CardInfo& card : PlayerAllCards())
    if (card.Count > 1) extra.emplace_back(card.SetIndex, card.CardIndex, card.Count - 1);
  return extra;
}

// Rarity counts from zero and stars from one, so rarity 0 is worth 1 star and rarity 3 is worth 4.
// A set or card outside the current album is worth 0, so it adds nothing to a total.
int AlbumModel::StarsOf(int setIndex, int cardIndex) const {
  if (setIndex < 0 || setIndex >= TotalSetCount()) return 0;
  const auto& cards = AlbumSets()[static_cast<std::size_t>(setIndex)].cards;
  if (cardIndex < 0 || cardIndex >= static_cast<int>(cards.size())) return 0;
  return static_cast<int>(cards[static_cast<std::size_t>(cardIndex)].rarity) + 1;
}

int AlbumModel::PlayerCardsStarCount() const {
  return StarsOfCards(PlayerAllCards());
}

int AlbumModel::PlayerExtraCardsStarCount() const {
  return StarsOfCards(PlayerExtraCards());
}

int AlbumModel::StarsOfCards(const std::vector<CardInfo>& cards) const {
  // Held within the 32-bit range however many copies an edited save claims.
  int64_t stars = 0;
  // The count is widened before multiplying, so the product cannot overflow. 2,000,000,000 copies
  // of a 4-star card make 8,000,000,000, which the clamp below lowers to 2,147,483,647.
  for (const CardInfo& card : cards)
    stars += int64_t(card.Count) * StarsOf(card.SetIndex, card.CardIndex);
  return int(
      std::clamp<int64_t>(stars, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool AlbumModel::GetClaimedAlbumSetReward(int setIndex) const {
  const SetInfo* set = FindSet(setIndex);
  return set != nullptr && set->RewardClaimed;
}

// Does nothing for a set without an entry, so a claim can be stored only while the player's entry
// for that set exists.
void AlbumModel::SetClaimedAlbumSetReward(int setIndex, bool state) {
  if (SetInfo* set = FindSet(setIndex)) set->RewardClaimed = state;
}

// Counts sets whose reward has been claimed. A set with all its cards but no claim yet is not
// included.
int AlbumModel::SetsCompletedCount() const {
  int count = 0;
  for (const SetInfo& set : DataJson().PlayerSets) count += set.RewardClaimed ? 1 : 0;
  return count;
}

// A card whose last copy was spent has no entry any more and counts as new again.
bool AlbumModel::IsNewCard(int setIndex, int cardIndex) const {
  const SetInfo* set = FindSet(setIndex);
  if (set == nullptr) return true;
  return std::none_of(set->SetCards.begin(), set->SetCards.end(),
                      [&](const CardInfo& card) { return card.CardIndex == cardIndex; });
}

// Each listed card adds one copy, so the same card twice in the list raises its count by 2.
// Entries for a set or a card are made when first needed. The set is looked up again for every
// card, so no pointer is held across an emplace_back.
void AlbumModel::AddPlayerCards(const std::vector<AlbumCard>& cards) {
  for (const AlbumCard& card : cards) {
    SetInfo* set = FindSet(card.setIndex);
    if (set == nullptr) set = &DataJson().PlayerSets.emplace_back(card.setIndex);
    auto owned = std::find_if(set->SetCards.begin(), set->SetCards.end(),
                              [&](const CardInfo& c) { return c.CardIndex == card.cardIndex; });
    if (owned != set->SetCards.end()) {
      if (owned->Count < std::numeric_limits<int>::max()) {
        ++owned->Count;
      } else {
        engine::Log::Warning("Album card ", card.setIndex, "/", card.cardIndex,
                             ": its count is at its limit; the copy is not counted");
      }
    } else {
      set->SetCards.emplace_back(card.setIndex, card.cardIndex, 1);
    }
  }
}

// Takes the requested number of copies from each card and drops an entry that reaches zero or
// less, so asking for more than is owned removes the card. A request for an unknown set or card is
// logged and skipped, and the rest still go through.
void AlbumModel::RemovePlayerCards(const std::vector<CardInfo>& cards) {
  auto& sets = DataJson().PlayerSets;
  for (const CardInfo& request : cards) {
    auto set = std::find_if(sets.begin(), sets.end(),
                            [&](const SetInfo& s) { return s.SetIndex == request.SetIndex; });
    if (set == sets.end()) {
      engine::Log::Error("You are trying to remove a card that no SET was found for it");
      continue;
    }
    auto card = std::find_if(set->SetCards.begin(), set->SetCards.end(),
                             [&](const CardInfo& c) { return c.CardIndex == request.CardIndex; });
    if (card == set->SetCards.end()) {
      engine::Log::Error("You are trying to remove a card that wasn't found");
      continue;
    }
    card->Count -= request.Count;
    if (card->Count > 0) continue;
    set->SetCards.erase(card);
    // An emptied set stays if its reward was claimed. Its entry is the only record of the claim,
    // and without it SetsCompletedCount would drop and the set would look unclaimed.
    if (set->SetCards.empty() && !set->RewardClaimed) sets.erase(set);
  }
}

// Albums after the current one: with 3 configured, index 0 gives 2 and index 2 gives 0. A saved
// index past the end gives a negative number, so callers test for more than zero.
int AlbumModel::RemainingAlbumCount() const {
  return static_cast<int>(dataSO_->albums.size()) - CurrentAlbumIndex() - 1;
}

const config::RewardList& AlbumModel::CompleteAlbumRewards() const {
  return AlbumFinishCount() != 0 ? CurrentAlbum().completeAlbumSecondTimeRewards
                                 : CurrentAlbum().completeAlbumFirstTimeRewards;
}

// Returns a reference, so the empty case needs a list that outlives the call. It is checked before
// the clamp, which would otherwise get an upper bound of -1. Other indexes are pulled into range:
// with 9 sets, index 12 gives the rewards of set 8.
const config::RewardList& AlbumModel::GetCompleteSetRewards(int setIndex) const {
  static const config::RewardList kNone;
  if (AlbumSets().empty()) return kNone;
  const int index = std::clamp(setIndex, 0, TotalSetCount() - 1);
  return AlbumSets()[static_cast<std::size_t>(index)].rewards;
}

engine::DateTime AlbumModel::Now() const {
  return data_->Clock().Now();
}

// Becomes negative after the finish time; nothing here holds it at zero.
engine::TimeSpan AlbumModel::AlbumRemainingTime() const {
  return AlbumFinishTime() - Now();
}

// Only the finish time is stored, so the start is worked out by going back one duration. For a
// 30-day album with 10 days left, the start lies 20 days ago and the result is 20 days.
engine::TimeSpan AlbumModel::AlbumPassedTime() const {
  return Now() - AlbumFinishTime().AddDays(-CurrentAlbum().albumDurationInDays);
}

// Switching on restarts the full duration from now, even if the album was already active.
// Switching off changes only the flag and leaves the finish time as it was.
void AlbumModel::SetIsAlbumActive(bool value) {
  if (value) SetAlbumFinishTime(Now().AddDays(CurrentAlbum().albumDurationInDays));
  DataJson().IsAlbumActive = value;
}

// The duration comes from CurrentAlbum, so the index must already name the album that begins.
// Clearing the sets drops the claims along with the cards, and a finish count of 0 makes
// CompleteAlbumRewards give the first-time rewards again. The index and the active flag are left
// to the caller.
void AlbumModel::StartNewAlbum() {
  AlbumJsonData& json = DataJson();
  json.AlbumFinishCount = 0;
  json.PlayerSets.clear();
  json.AlbumFinishTime = Now().AddDays(CurrentAlbum().albumDurationInDays);
  json.EndEventSent = false;
}

}  // namespace game

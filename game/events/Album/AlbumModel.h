#pragma once
// The sticker album's data: the configured albums (AlbumDataSO) and the
// player's saved "AlbumInfo" document, with the values derived from them.
// The document is the player state store's own object (DataManager::
// AlbumJson): every change is made in memory and reaches the file at the
// store's next save; nothing here writes a file.
//
//   auto model = AlbumModel::Create(*DataManager::Instance());   // loads or creates the document
//   if (model && model->IsAlbumActive()) ... model->AlbumRemainingTime() ...

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/IDataSaveable.h"
#include "game/core/config/AlbumDataSO.h"

namespace game {

class DataManager;

class AlbumModel : public IDataSaveable {
 public:
  using Album = config::AlbumDataSO::Album;
  using AlbumSet = config::AlbumDataSO::AlbumSet;
  using AlbumCard = config::AlbumDataSO::AlbumCard;
  using CardInfo = AlbumJsonData::AlbumCardModelInfo;
  using SetInfo = AlbumJsonData::AlbumSetModelInfo;

  // The model over the registry's album configuration, its document loaded
  // (or created); nothing, with "albumDataSO is not initialized.", when the
  // registry has no album to play.
  static std::optional<AlbumModel> Create(DataManager& data);

  // ---- IDataSaveable ----
  void LoadData() override;
  void SaveData() override;
  void CreateData() override;

  const config::AlbumDataSO& DataSO() const { return *dataSO_; }
  // The document in the store's slot (a new one if the slot was cleared).
  AlbumJsonData& DataJson() const;

  // ---- the current album ----
  // albums[CurrentAlbumIndex]; an index the list no longer has (a changed
  // configuration) falls back to the nearest album, logged once.
  const Album& CurrentAlbum() const;
  const std::string& AlbumName() const { return CurrentAlbum().albumName; }
  std::string SetName(int setIndex) const;
  const std::vector<AlbumSet>& AlbumSets() const { return CurrentAlbum().sets; }
  int TotalSetCount() const { return static_cast<int>(AlbumSets().size()); }
  int TotalSetCardCount(int setIndex) const;
  std::vector<AlbumCard> GetDataCardsInSet(int setIndex) const;
  int TotalCardCount() const;

  // ---- the player's cards ----
  std::vector<CardInfo> GetPlayerCardsInSet(int setIndex) const;
  std::vector<SetInfo>& PlayerAllSets() const { return DataJson().PlayerSets; }
  std::vector<CardInfo> PlayerAllCards() const;
  int PlayerAllCardsCount() const;
  std::vector<CardInfo> PlayerExtraCards() const;
  int PlayerCardsStarCount() const;
  int PlayerExtraCardsStarCount() const;
  bool GetClaimedAlbumSetReward(int setIndex) const;
  void SetClaimedAlbumSetReward(int setIndex, bool state);
  int SetsCompletedCount() const;
  bool IsNewCard(int setIndex, int cardIndex) const;
  // One copy more of each card, in order (a set or card entry is appended
  // when it arrives first).
  void AddPlayerCards(const std::vector<AlbumCard>& cards);
  // Removes the requested copies (SetIndex, CardIndex, Count to remove).
  void RemovePlayerCards(const std::vector<CardInfo>& cards);

  // ---- albums and rewards ----
  int RemainingAlbumCount() const;
  const config::RewardList& CompleteAlbumRewards() const;
  const config::RewardList& GetCompleteSetRewards(int setIndex) const;
  const config::RewardList& AlbumChestRewards() const { return CurrentAlbum().albumChest; }
  const config::RewardList& NotAlbumChestRewards() const { return CurrentAlbum().notAlbumChest; }
  int AlbumChestRequiredStars() const { return CurrentAlbum().albumChestRequiredStars; }
  int NotAlbumChestRequiredStars() const { return CurrentAlbum().notAlbumChestRequiredStars; }

  // ---- time ----
  engine::TimeSpan AlbumRemainingTime() const;
  engine::TimeSpan AlbumPassedTime() const;
  engine::DateTime Now() const;

  // ---- document fields ----
  bool IsAlbumActive() const { return DataJson().IsAlbumActive; }
  // Switching on first sets the finish time to now plus the album's days.
  void SetIsAlbumActive(bool value);
  bool EndEventSent() const { return DataJson().EndEventSent; }
  void SetEndEventSent(bool value) { DataJson().EndEventSent = value; }
  int AlbumFinishCount() const { return DataJson().AlbumFinishCount; }
  void SetAlbumFinishCount(int value) { DataJson().AlbumFinishCount = value; }
  int CurrentAlbumIndex() const { return DataJson().CurrentAlbumIndex; }
  void SetCurrentAlbumIndex(int value) { DataJson().CurrentAlbumIndex = value; }
  int AlbumVersion() const { return DataJson().AlbumVersion; }
  void SetAlbumVersion(int value) { DataJson().AlbumVersion = value; }
  engine::DateTime AlbumFinishTime() const { return DataJson().AlbumFinishTime; }
  void SetAlbumFinishTime(const engine::DateTime& value) { DataJson().AlbumFinishTime = value; }

  // The current album from nothing: no cards, no claims, a new finish time,
  // its "End" not sent (the caller reports its "Start").
  void StartNewAlbum();

  // The star value of a card (its rarity plus 1); 0 for a card the album lacks.
  int StarsOf(int setIndex, int cardIndex) const;

 private:
  AlbumModel(DataManager& data, const config::AlbumDataSO& dataSO)
      : data_(&data), dataSO_(&dataSO) {}
  SetInfo* FindSet(int setIndex) const;
  int StarsOfCards(const std::vector<CardInfo>& cards) const;

  DataManager* data_;
  const config::AlbumDataSO* dataSO_;
  mutable bool indexFallbackLogged_ = false;
};

}  // namespace game

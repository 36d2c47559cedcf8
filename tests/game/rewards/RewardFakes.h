/*
 * Implements four of the game's feature interfaces with objects that keep their records in public
 * members, which tests set beforehand and read afterwards. The album and pawn fakes write through
 * the DataManager singleton and create the saved document on the first grant, so that instance
 * must exist before they are asked to grant or count. Their granted lists last as long as the
 * fake, while the static counters read the saved document and so also see grants made before the
 * fake was constructed. The contest and board rush fakes touch no saved data.
 */
#pragma once
// Stand-ins for the features the reward panel grants through: the album and
// the pawns write what they are given into their saved documents (appending,
// so a reward granted twice shows twice), the premium contest can be switched
// on, and the snapshots and live-ops extensions are recorded.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/Event/IBoardRushController.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/AlbumDataSO.h"

namespace rewardtest {

using game::config::AlbumDataSO;
using game::config::PawnType;

class FakeAlbum : public game::IAlbumController {
 public:
  std::vector<AlbumDataSO::AlbumSet> sets;
  std::vector<AlbumDataSO::AlbumCard> granted;
  bool chestReady = false;

  void GetAlbumCards(const std::vector<AlbumDataSO::AlbumCard>& cards) override {
    game::DataManager& data = *game::DataManager::Instance();
    if (!data.AlbumJson) data.AlbumJson = std::make_shared<game::AlbumJsonData>();
    for (const auto& card : cards) {
      granted.push_back(card);
      // Every card gets a PlayerSets entry of its own, even when its set already has one: three
      // cards of set 0 leave three entries with index 0 and one card each. Readers must therefore
      // go through all entries and not stop at the first with a matching index.
      data.AlbumJson->PlayerSets.emplace_back(card.setIndex);
      data.AlbumJson->PlayerSets.back().SetCards.emplace_back(card.setIndex, card.cardIndex, 1);
    }
  }
  std::vector<AlbumDataSO::AlbumSet> GetCurrentAlbumSets() override { return sets; }
  bool IsNewCard(int setIndex, int cardIndex) override {
    const game::DataManager& data = *game::DataManager::Instance();
    if (!data.AlbumJson) return true;
    for (const auto& set : data.AlbumJson->PlayerSets)
      for (const auto& card : set.SetCards)
        if (card.SetIndex == setIndex && card.CardIndex == cardIndex) return false;
    return true;
  }
  bool ChestRewardActive() override { return chestReady; }

  // Cards the saved album holds.
  static int SavedCardCount() {
    const game::DataManager& data = *game::DataManager::Instance();
    int n = 0;
    // A missing document counts as zero cards; otherwise the sum runs over all entries, so
    // duplicates are counted too.
    if (data.AlbumJson)
      for (const auto& set : data.AlbumJson->PlayerSets) n += int(set.SetCards.size());
    return n;
  }
};

class FakePawns : public game::IPawnController {
 public:
  std::vector<PawnType> granted;
  std::vector<PawnType> equipped;
  int swaps = 0;
  const game::config::PawnDataSO* themes = nullptr;

  void GetNewPawn(PawnType pawnType) override {
    game::DataManager& data = *game::DataManager::Instance();
    if (!data.PawnJson) data.PawnJson = std::make_shared<game::PawnJsonData>();
    data.PawnJson->UnlockedPawnIndexes.push_back(int(pawnType));
    granted.push_back(pawnType);
  }
  void ChangeActivePawn(PawnType pawnType) override { equipped.push_back(pawnType); }
  // Counted apart from equipped, because choosing a pawn and swapping it on the board are separate
  // calls that may come at different times.
  void ChangePawnIE(bool /*stopRoll*/) override { ++swaps; }
  const game::config::PawnDataSO::PawnTheme* GetPawnTheme(PawnType pawnType) override {
    // The enum value is the index into pawnTheme, so the list must be in enum order. The result
    // points into themes, which must outlive its use; without themes, or past the end of the list,
    // it is null.
    if (themes == nullptr || int(pawnType) >= int(themes->pawnTheme.size())) return nullptr;
    return &themes->pawnTheme[std::size_t(pawnType)];
  }

  static int SavedPawnCount() {
    const game::DataManager& data = *game::DataManager::Instance();
    return data.PawnJson ? int(data.PawnJson->UnlockedPawnIndexes.size()) : 0;
  }
};

class FakeContest : public game::ITournamentPremiumController {
 public:
  bool active = false;
  int rankUpdates = 0;
  bool IsActive() override { return active; }
  void UpdateIconRank() override { ++rankUpdates; }
  std::string TournamnetIconSP() override { return "tournament/premium_icon"; }
};

class FakeBoardRush : public game::IBoardRushController {
 public:
  std::vector<int> extensions;
  void IncreaseBoardRushTime(int minutes) override { extensions.push_back(minutes); }
};

}  // namespace rewardtest

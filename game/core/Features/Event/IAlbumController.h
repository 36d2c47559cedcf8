#pragma once
// What the other layers call of `IAlbumController`. Every operation does nothing by default.

#include <vector>

#include "game/core/config/AlbumDataSO.h"

namespace game {

class IAlbumController {
 public:
  enum class AlbumState { Disabled = 0, Active = 1, Finished = 2 };

  virtual ~IAlbumController() = default;
  // Applies the old-install fixes, checks rewards and hooks the panels.
  virtual void Initialize() {}
  // Switches the album on (the level-up whose main reward unlocks it); an
  // album already on keeps its finish time.
  virtual void ActivateAlbum() {}
  // Sets IsAlbumActive in the album document (old-install repair).
  virtual void SetActiveStateForOldUsers(bool /*state*/) {}
  // The album in play: Disabled while none is active.
  virtual AlbumState CurrentAlbumState() const { return AlbumState::Disabled; }
  // Adds a pack's cards to the player's album.
  virtual void GetAlbumCards(const std::vector<config::AlbumDataSO::AlbumCard>& /*cards*/) {}
  // The sets, with their cards, of the current album (none while no album runs).
  virtual std::vector<config::AlbumDataSO::AlbumSet> GetCurrentAlbumSets() { return {}; }
  // The player does not own that card yet.
  virtual bool IsNewCard(int /*setIndex*/, int /*cardIndex*/) { return false; }
  // The owned stars pay for the card chest.
  virtual bool ChestRewardActive() { return false; }
  // The album document's active flag.
  virtual bool IsAlbumActive() const { return false; }
  // The HUD's album button.
  virtual void OpenAlbumBtn() {}
  // The album's information panel (after the album tutorial).
  virtual void OpenInfoPanel() {}
  // ---- tester operations ----
  // Every card of the album in play that the player lacks, granted.
  virtual void TestGetAllAlbumCards() {}
  // Every lacking card of that set (0-based), granted.
  virtual void FinishSetTest(int /*setIndex*/) {}
  // The number of sets of the album in play.
  virtual int GetSetCountTest() { return 0; }
  // The album feature's active flag.
  virtual void SetAlbumStateTest(bool /*state*/) {}
};

}  // namespace game

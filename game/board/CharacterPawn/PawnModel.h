#pragma once
// The player's pawns: the active pawn and the owned pawns of the "PawnInfo"
// document, with the pawn themes of the configuration. The model always
// works on the document the player state store holds now, so a store whose
// documents were replaced (a local reset) saves what the model changes.

#include <string>
#include <vector>

#include "game/core/Data/IDataSaveable.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/config/PawnDataSO.h"

namespace game {

class DataManager;

class PawnModel : public IDataSaveable {
 public:
  // Takes the configuration and the document of `data` (none: a model that
  // keeps its document to itself).
  explicit PawnModel(DataManager* data);

  const config::PawnDataSO* DataSO() const { return dataSO_; }
  PawnJsonData& DataJson();

  // The owned pawns; an empty list counts as the hat alone (and gets it).
  std::vector<int>& UnlockedPawns();
  int ActivePawnIndex();
  void SetActivePawnIndex(int index);
  // The owned pawns' names, in owned order, without the hat rule.
  std::vector<std::string> UnlockedPawnsForEvent();
  // Appends a pawn; one already owned logs and changes nothing.
  void AddUnlockedPawn(int index);
  // The theme at `index`; out of range logs and gives the first (the hat's).
  // None when the configuration has no themes.
  const config::PawnDataSO::PawnTheme* GetPawnTheme(int index) const;

  void LoadPawnDataSO();
  void LoadData() override;
  void SaveData() override;
  void CreateData() override;

 private:
  DataManager* data_ = nullptr;
  const config::PawnDataSO* dataSO_ = nullptr;
  std::shared_ptr<PawnJsonData> own_;
};

}  // namespace game

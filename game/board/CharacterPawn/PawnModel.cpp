/*
 * Reads and changes the player's pawns in a document held by the DataManager, or by the model
 * itself when there is none. Access goes through DataJson, which fetches the document anew and
 * creates it if missing, so callers shouldn't keep its references across a change of document.
 */
#include "game/board/CharacterPawn/PawnModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/EnumTraits.h"

namespace game {

PawnModel::PawnModel(DataManager* data) : data_(data) {
  LoadPawnDataSO();
  LoadData();
}

void PawnModel::LoadPawnDataSO() {
  dataSO_ = data_ ? data_->pawnDataSO : nullptr;
  if (!dataSO_) engine::Log::Error("pawnDataSO is not initialized.");
}

void PawnModel::LoadData() {
  // With a DataManager only its document counts; own_ is used only without one.
  if (data_ ? !data_->PawnJson : !own_) CreateData();
}

void PawnModel::CreateData() {
  auto fresh = std::make_shared<PawnJsonData>();
  if (data_) {
    data_->PawnJson = fresh;
  } else {
    own_ = fresh;
  }
  SaveData();
}

void PawnModel::SaveData() {
  // The document is the store's own object: its save cycle writes it.
}

PawnJsonData& PawnModel::DataJson() {
  LoadData();
  return data_ ? *data_->PawnJson : *own_;
}

std::vector<int>& PawnModel::UnlockedPawns() {
  auto& list = DataJson().UnlockedPawnIndexes;
  // The hat is written into the document here, so merely asking for the owned pawns can change the
  // saved state.
  if (list.empty()) list.push_back(static_cast<int>(config::PawnType::Hat));
  return list;
}

int PawnModel::ActivePawnIndex() {
  return DataJson().ActivePawnIndex;
}

void PawnModel::SetActivePawnIndex(int index) {
  DataJson().ActivePawnIndex = index;
}

std::vector<std::string> PawnModel::UnlockedPawnsForEvent() {
  std::vector<std::string> names;
  for (int index : DataJson().UnlockedPawnIndexes)
    names.emplace_back(config::EnumName(static_cast<config::PawnType>(index)));
  return names;
}

void PawnModel::AddUnlockedPawn(int index) {
  auto& list = DataJson().UnlockedPawnIndexes;
  if (std::find(list.begin(), list.end(), index) != list.end()) {
    engine::Log::Error("You already unlocked pawn index ", index);
    return;
  }
  // An empty list gets no hat here: adding pawn 3 leaves just 3, and UnlockedPawns then adds
  // nothing.
  list.push_back(index);
}

const config::PawnDataSO::PawnTheme* PawnModel::GetPawnTheme(int index) const {
  if (!dataSO_ || dataSO_->pawnTheme.empty()) return nullptr;
  if (index < 0 || index >= int(dataSO_->pawnTheme.size())) {
    engine::Log::Error("Index out of range for pawn theme.");
    return &dataSO_->pawnTheme.front();
  }
  return &dataSO_->pawnTheme[std::size_t(index)];
}

}  // namespace game

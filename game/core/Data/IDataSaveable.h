#pragma once
// The save interface of the feature models whose documents the player state
// store keeps. A model takes its document from its DataManager slot in
// LoadData (creating a default one through CreateData when the slot is empty),
// hands its document object back to the slot in SaveData (no file is written
// then), and makes a fresh default document in CreateData. The store's save
// cycle writes whatever the slots hold.

namespace game {

class IDataSaveable {
 public:
  virtual ~IDataSaveable() = default;
  virtual void LoadData() = 0;
  virtual void SaveData() = 0;
  virtual void CreateData() = 0;
};

}  // namespace game

// Definitions of the plain preference keys listed in DataManagerKeysTable.inc.

#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
using prefkeys::DateDefault;
using prefkeys::Saving;
}  // namespace

// Each use defines a getter and setter pair of DataManager. The last argument is a bare enumerator
// name, Buffered or AtOnce, which the macro qualifies with Saving::. Reading a missing key returns
// the default without storing it, so changing that default also changes what players without the
// key see.
#define DM_INT(Get, Set, key, def, saving)     \
  int DataManager::Get() {                     \
    return Prefs().GetInt(key, def);           \
  }                                            \
  void DataManager::Set(int value) {           \
    Prefs().SetInt(key, value);                \
    prefkeys::Commit(Prefs(), Saving::saving); \
  }
// After Delete the getter gives the default again. The deletion follows the same saving rule as
// the setter.
#define DM_INT_DEL(Get, Set, Delete, key, def, saving) \
  DM_INT(Get, Set, key, def, saving)                   \
  void DataManager::Delete() {                         \
    Prefs().DeleteKey(key);                            \
    prefkeys::Commit(Prefs(), Saving::saving);         \
  }
// Defines no setter, so one declared in the class needs its own definition.
#define DM_INT_GET(Get, key, def)    \
  int DataManager::Get() {           \
    return Prefs().GetInt(key, def); \
  }
#define DM_INT_SET(Set, key, saving)           \
  void DataManager::Set(int value) {           \
    Prefs().SetInt(key, value);                \
    prefkeys::Commit(Prefs(), Saving::saving); \
  }
#define DM_INT_SET_DEL(Set, Delete, key, saving) \
  DM_INT_SET(Set, key, saving)                   \
  void DataManager::Delete() {                   \
    Prefs().DeleteKey(key);                      \
    prefkeys::Commit(Prefs(), Saving::saving);   \
  }
// Stored as an integer, and only exactly 1 reads as true; a missing key or a stored 2 reads as
// false.
#define DM_BOOL(Get, Set, key, saving)         \
  bool DataManager::Get() {                    \
    return Prefs().GetInt(key, 0) == 1;        \
  }                                            \
  void DataManager::Set(bool value) {          \
    Prefs().SetInt(key, value ? 1 : 0);        \
    prefkeys::Commit(Prefs(), Saving::saving); \
  }
// A one-way flag: the setter takes no value and writes 1, and the getter returns the integer, 0
// while unset. The write is left for a later save.
#define DM_MARK(Get, Set, key)     \
  int DataManager::Get() {         \
    return Prefs().GetInt(key, 0); \
  }                                \
  void DataManager::Set() {        \
    Prefs().SetInt(key, 1);        \
  }
// Delete is what takes the mark back to 0.
#define DM_MARK_DEL(Get, Set, Delete, key) \
  DM_MARK(Get, Set, key)                   \
  void DataManager::Delete() {             \
    Prefs().DeleteKey(key);                \
  }
// A key stored as another type reads as the default, until the setter replaces it with text.
#define DM_TEXT(Get, Set, key, def, saving)         \
  std::string DataManager::Get() {                  \
    return Prefs().GetString(key, def);             \
  }                                                 \
  void DataManager::Set(const std::string& value) { \
    Prefs().SetString(key, value);                  \
    prefkeys::Commit(Prefs(), Saving::saving);      \
  }
#define DM_TEXT_GET(Get, key, def)      \
  std::string DataManager::Get() {      \
    return Prefs().GetString(key, def); \
  }
// The getter can write: a missing or unreadable key is given its default on first read. With Now,
// that fixes the moment of the first read, and later reads return it. The setter stores whole
// seconds only, and neither one flushes.
#define DM_DATE(Get, Set, key, def)                                                   \
  engine::DateTime DataManager::Get() {                                               \
    return prefkeys::ReadDateStoringDefault(Prefs(), Clock(), key, DateDefault::def); \
  }                                                                                   \
  void DataManager::Set(const engine::DateTime& value) {                              \
    prefkeys::WriteDate(Prefs(), key, value);                                         \
  }
// Deleting restarts the default: the next Get computes it afresh and stores it, so even a read
// made just to check the date brings the key back.
#define DM_DATE_DEL(Get, Set, Delete, key, def) \
  DM_DATE(Get, Set, key, def)                   \
  void DataManager::Delete() {                  \
    Prefs().DeleteKey(key);                     \
  }

#include "game/core/GamePlay/Management/DataManagerKeysTable.inc"

}  // namespace game

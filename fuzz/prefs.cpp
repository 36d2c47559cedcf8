// Fuzz target: the preferences store.
// Input: the bytes of a store file, as a damaged disk or a tampered save would
// leave it. The store opens it (setting a broken file aside), every value is
// read, and a change is saved; a save that reports success must read back.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/prefs/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  fuzzsupport::ClearScratch();
  const auto file = fuzzsupport::ScratchDir() / "PlayerPrefs.sqlite";
  std::ofstream(file, std::ios::binary) << fuzzsupport::AsText(data, size);
  bool saved = false;
  {
    platform::PlayerPrefs prefs(file);
    for (const char* key : {"TotalDice", "TotalMoney", "CharacterTileIndex", "UserAuthToken",
                            "Volume", "CityLevel", "GameMultiplier"}) {
      (void)prefs.GetInt(key, -1);
      (void)prefs.GetFloat(key, -1);
      (void)prefs.GetString(key, "");
      (void)prefs.HasKey(key);
    }
    prefs.SetInt("FuzzSaved", 1);
    prefs.SetString("TotalMoney", "2500");
    saved = prefs.Save();
  }
  if (saved) {
    platform::PlayerPrefs reopened(file);
    if (reopened.GetInt("FuzzSaved", 0) != 1 || reopened.GetString("TotalMoney") != "2500")
      std::abort();  // a save that said it worked was lost
  }
  return 0;
}

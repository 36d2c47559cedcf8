#pragma once
// A saved state past the tutorials: the keys that start a tutorial say it was
// seen, so a test that is not about the tutorials plays the board as a player
// past them meets it. The shield and heist keys stay as they are (they only
// place the first shield and hold the next-heist icon). The first-run trailer
// and sign-up choice count as seen too. A test about the tutorials or the
// first run starts without this.

#include <filesystem>

#include "platform/prefs/PlayerPrefs.h"

namespace testsupport {

inline void MarkTutorialsSeen(platform::PlayerPrefs& prefs) {
  for (const char* key : {"seeIntroTutorial", "SeeShutdownTutorial", "seeLevelupTutorial",
                          "SeeGameMultiplierTutorial", "SeeFinishTotalDiceTutorial",
                          "SeeAlbumTutorial", "isSeenTrailer", "IsSeeSignUpOnSplash"})
    if (!prefs.HasKey(key)) prefs.SetInt(key, 1);
  // The store review prompt answered too: it would open over the board in
  // the second city. A test about it sets "InAppReview" itself.
  if (!prefs.HasKey("InAppReview")) prefs.SetInt("InAppReview", -1);
}

// The same on the preferences store of a data folder, before the game opens it.
inline void MarkTutorialsSeen(const std::filesystem::path& dataDir) {
  platform::PlayerPrefs prefs(dataDir / "PlayerPrefs.sqlite");
  MarkTutorialsSeen(prefs);
  prefs.Save();
}

}  // namespace testsupport

/*
 * Loads the scenes before looking for the reward panel, which is found through the UI hub.
 */
#include "tests/support/KillChildPlay.h"

#include "tests/support/RewardPanelDriver.h"

namespace testsupport {

game::GameManager* KillChild::LoadScenes() {
  engine().scenes().LoadScene(game::RegisterGameScenes(engine(), process()));
  panel = FindRewardPanel();
  // _exit skips the exit handlers the forked child inherited from its parent.
  if (panel == nullptr) _exit(6);
  return game::GameManager::instance();
}

}  // namespace testsupport

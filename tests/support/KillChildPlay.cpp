#include "tests/support/KillChildPlay.h"

#include "tests/support/LiveRewardPanel.h"

namespace testsupport {

game::GameManager* KillChild::LoadScenes() {
  engine().scenes().LoadScene(game::RegisterGameScenes(engine(), process()));
  panel = testsupport::LiveRewardPanel();
  if (panel == nullptr) _exit(6);
  return game::GameManager::instance();
}

}  // namespace testsupport

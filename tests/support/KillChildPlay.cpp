#include "tests/support/KillChildPlay.h"

#include "game/core/Features/Ui/IUiManager.h"

namespace testsupport {

game::GameManager* KillChild::LoadScenes() {
  engine().scenes().LoadScene(game::RegisterGameScenes(engine(), process()));
  panel = dynamic_cast<game::RewardManager*>(game::IUiManager::Current().rewardManager());
  if (panel == nullptr) _exit(6);
  return game::GameManager::instance();
}

}  // namespace testsupport

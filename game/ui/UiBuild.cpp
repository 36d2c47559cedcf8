#include "game/ui/UiBuild.h"

#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/ui/UiShell.h"

namespace game {

void BuildUiFeatures(GameplaySceneBuild& build) {
  const UiShellParts shell = BuildUiShell(build.scene, build.hub);
  build.ui.notice = shell.noticeManager;
}

}  // namespace game

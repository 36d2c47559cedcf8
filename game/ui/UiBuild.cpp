#include "game/ui/UiBuild.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/ui/Hub/UiHubBuild.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/PanelLoadManager.h"
#include "game/ui/UiShell.h"

namespace game {

void BuildUiFeatures(GameplaySceneBuild& build) {
  const UiShellParts shell = BuildUiShell(build.scene, build.hub);
  build.ui.notice = shell.noticeManager;
  UiManager* hub = UiManager::instance();
  if (hub == nullptr) {
    engine::Log::Error("The gameplay scene has no UI hub; its HUD is not built");
    return;
  }
  BuildUiHub(build, *hub, shell.panelLoadManager->panelParentTransform);
}

}  // namespace game

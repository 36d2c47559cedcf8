/*
 * Adds the UI to the gameplay scene in a fixed order: sound and notifications, then the shell,
 * then the hub's HUD. The shell has to come before the HUD, because BuildUiHub receives the panel
 * parent that the shell creates.
 */
#include "game/ui/UiBuild.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"
#include "game/ui/Hub/UiHubBuild.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notification/NotificationManager.h"
#include "game/ui/Panels/PanelLoadManager.h"
#include "game/ui/Sound/SoundManager.h"
#include "game/ui/UiShell.h"

namespace game {

void BuildUiFeatures(GameplaySceneBuild& build) {
  // The sound service, unless the process has one already.
  build.Add<SoundManager>("SoundManager");
  auto* notifications = build.Add<NotificationManager>("NotificationManager");
  notifications->service = build.process.notifications;
  notifications->desktop = build.process.desktopNotifier;
  build.hub.notificationManager = notifications;
  const UiShellParts shell = BuildUiShell(build.scene, build.hub);
  build.ui.notice = shell.noticeManager;
  UiManager* hub = UiManager::instance();
  // Without a hub only the HUD is left out; the shell and the notification manager are already
  // wired in.
  if (hub == nullptr) {
    engine::Log::Error("The gameplay scene has no UI hub; its HUD is not built");
    return;
  }
  BuildUiHub(build, *hub, shell.panelLoadManager->panelParentTransform);
}

}  // namespace game

/*
 * Wires the dialog's buttons at start: one logs and quits the engine, while the other two close
 * the panel. A button that is not set is skipped.
 */
#include "game/ui/ServicePanels/ExitPanelScript.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace game {

void ExitPanelScript::Start() {
  if (BtnExit) BtnExit->onClick.AddListener([this] { ExitGame(); });
  if (BtnBack) BtnBack->onClick.AddListener([this] { ClosePanel(); });
  if (BlackBgButton) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
}

void ExitPanelScript::ExitGame() {
  engine::Log::Info("The player quits the game");
  engine().Quit();
}

}  // namespace game

/*
 * Writes the wallet's values into the top bar and opens the net-worth view. The setters skip
 * widgets that are not bound. OpenNetworthView checks the gate of the current scene, then gives
 * the transition a chain of callbacks: one starts the scene load, and the load's own callbacks
 * either set up the panel or close the transition again. These callbacks look the managers up
 * afresh instead of keeping pointers from the time of the click.
 */
#include "game/ui/Hub/TopMenu.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Reward/ILevelUpController.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/ITransitionPanelManager.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

namespace {

void SetText(engine::ui::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// Switches the rest of the row off too, so a smaller count shrinks it; a count beyond the row
// shows every slot.
void ShowFirst(const std::vector<engine::GameObject*>& row, int count) {
  for (int i = 0; i < int(row.size()); ++i)
    if (row[std::size_t(i)]) row[std::size_t(i)]->SetActive(i < count);
}

}  // namespace

void TopMenu::GoToNetworthScene() {
  OpenNetworthView(true);
}

void TopMenu::OpenNetworthView(bool checkRollGate) {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr) return;
  const SceneType scene = hub->sceneController ? hub->ActiveScene() : SceneType::Board;
  // A running build refuses the view whatever `checkRollGate` says; a scene that is neither build
  // nor board passes both checks.
  if (scene == SceneType::Build) {
    if (IBuildManager* build = hub->buildManager().Get(); build && build->GetIsInBuildProgress())
      return;
  } else if (scene == SceneType::Board && checkRollGate) {
    if (!hub->canRollAgain) return;
  }
  // Read before the transition starts, because the active scene may differ by the time the
  // callbacks run.
  const bool fromBuild = scene == SceneType::Build;
  ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager();
  if (transitions) {
    transitions->OpenNetworthTransition(
        false,
        [fromBuild] {
          GameManager* h = GameManager::instance();
          if (!h || !h->sceneController) return;
          h->sceneController->LoadSceneLevelUp(
              fromBuild ? SceneType::Build : SceneType::Board, nullptr,
              [fromBuild] {
                GameManager* g = GameManager::instance();
                if (ILevelUpController* levelUp = g ? g->levelUpController().Get() : nullptr)
                  levelUp->SetUpNetworthPanel(fromBuild);
              },
              // Not shown after all: the door opens again.
              [] {
                if (auto* t = IUiPanels::Current().transitionPanelManager())
                  t->CloseNetworthTransition();
              });
        },
        false);
  }
  // Sent even when there is no transition manager; a refused press returns earlier and is not
  // reported.
  IOutsideAnalytics::Current().NewDesignEvent(kNetworthEvent);
}

void TopMenu::SetMoneyText(const std::string& text) {
  SetText(txtMoney, text);
}

void TopMenu::SetHouseText(const std::string& text) {
  SetText(txtHouseToken, text);
}

void TopMenu::SetXpText(const std::string& text) {
  SetText(txtXp, text);
}

void TopMenu::SetXpFill(float fill) {
  if (xpFillImage) xpFillImage->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void TopMenu::ShowShieldIcons(int count) {
  ShowFirst(ShieldIcon, count);
}

void TopMenu::ResetActiveShield() {
  ShowFirst(ShieldActive, 0);
}

void TopMenu::ShowActiveShields(int count) {
  ShowFirst(ShieldActive, count);
}

}  // namespace game

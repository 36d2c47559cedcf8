/*
 * Asks for a store review when the city level matches a stored review city, and lets the answer
 * move that number. CheckToOpen queues the panel, and each of the three buttons updates the stored
 * city and then closes the panel. That number is the only state deciding whether the prompt comes
 * back.
 */
#include "game/ui/ServicePanels/InAppReviewPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "platform/store/AppStore.h"

namespace game {

void InAppReviewPanel::Start() {
  BasePanel::Start();
  if (BtnOk) BtnOk->onClick.AddListener([this] { OkBtn(); });
  if (BtnLater) BtnLater->onClick.AddListener([this] { LaterBtn(); });
  if (BtnNever) BtnNever->onClick.AddListener([this] { NeverBtn(); });
}

void InAppReviewPanel::CheckToOpen() {
  DataManager* data = DataManager::Instance();
  GameManager* hub = GameManager::instance();
  if (data == nullptr || hub == nullptr || !hub->panelManager) return;
  // An exact match: with review city 3 the prompt is queued at level 3, not at 2 or 4.
  if (data->GetCityLevel() != data->GetInAppReviewCity()) return;
  hub->panelManager->AddPanelToReserve(
      ReservePanelInfo(this, nullptr, SceneType::Board, false, true));
}

void InAppReviewPanel::OpenPanel() {
  StartCoroutine(openRoutine_, OpenIE());
}

engine::Routine InAppReviewPanel::OpenIE() {
  // The qualified call runs the base opening; an unqualified one would reach the override and
  // start this routine again.
  BasePanel::OpenPanel();
  co_await engine::Wait(kBackgroundDelay);
  if (panelBGAnimator) panelBGAnimator->Play("open");
}

void InAppReviewPanel::OkBtn() {
  OpenAppInMyket(packageId);
  // Stored whether or not a store page opened; -1 matches no city level as long as levels are not
  // negative.
  if (DataManager* data = DataManager::Instance()) data->SetInAppReviewCity(-1);
  ClosePanel();
}

void InAppReviewPanel::LaterBtn() {
  if (DataManager* data = DataManager::Instance())
    data->SetInAppReviewCity(data->GetInAppReviewCity() + 1);
  ClosePanel();
}

void InAppReviewPanel::NeverBtn() {
  if (DataManager* data = DataManager::Instance()) data->SetInAppReviewCity(-1);
  ClosePanel();
}

void InAppReviewPanel::OpenAppInMyket(const std::string& packageName) {
  if (appStore == nullptr) return;
  if (!appStore->OpenMyketComment(packageName)) {
    engine::Log::Warning("In-app review: the Myket intent failed; opening its web page");
    appStore->OpenMyketSearch(packageName);
  }
}

void InAppReviewPanel::OpenAppInBazzar(const std::string& packageName) {
  if (appStore) appStore->OpenBazaarDetails(packageName);
}

}  // namespace game

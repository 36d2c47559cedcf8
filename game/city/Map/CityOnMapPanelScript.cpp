/*
 * Switches one map entry between its locked, open and current looks by showing, hiding and
 * animating widgets assigned from outside. No separate state is kept: the dark overlay's
 * visibility is the locked state, which IsLocked reads back.
 */
#include "game/city/Map/CityOnMapPanelScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Features/BoardFeatures.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void CityOnMapPanelScript::SetCitySprites(const std::string& deActiveSprite,
                                          const std::string& activeSprite) {
  SetSpriteKey(CitySpriteDeActive, deActiveSprite);
  SetSpriteKey(CitySpriteActive, activeSprite);
}

// Opens the entry at once with no animation; UnLockCity is the animated way.
void CityOnMapPanelScript::SetCityToActive() {
  if (CitySpriteDeActive) CitySpriteDeActive->gameObject().SetActive(false);
  if (lockIcon) lockIcon->gameObject().SetActive(false);
}

void CityOnMapPanelScript::SetCityToDeactive() {
  if (CitySpriteDeActive) CitySpriteDeActive->gameObject().SetActive(true);
  if (lockIcon) {
    lockIcon->gameObject().SetActive(true);
    lockIcon->SetAnimation(0, "idle", true);
  }
}

// Turns false as soon as UnLockCity hides the overlay, while the lock's clip may still be playing;
// a missing overlay also counts as unlocked.
bool CityOnMapPanelScript::IsLocked() const {
  return CitySpriteDeActive && CitySpriteDeActive->gameObject().activeSelf();
}

void CityOnMapPanelScript::UnLockCity() {
  if (CityImageAnimator) CityImageAnimator->Play("open", 0.0f);
  if (lockIcon) lockIcon->SetAnimation(0, "unlock", false);
  // The locked look fades with the opening; the lock stays for its clip.
  if (CitySpriteDeActive) CitySpriteDeActive->gameObject().SetActive(false);
}

void CityOnMapPanelScript::SetCityText(const std::string& txtName) {
  if (CityNameTxt) CityNameTxt->SetText(txtName);
}

// A missing hub, controller or theme leaves the picture as it was, and the pawn still appears.
void CityOnMapPanelScript::ActivePawn() {
  GameManager* hub = GameManager::instance();
  if (hub && hub->pawnController && pawnImage) {
    if (const auto* theme =
            hub->pawnController->GetPawnTheme(hub->pawnController->GetActivePawnType()))
      SetSpriteKey(pawnImage, theme->pawnSprite);
  }
  if (Pawn) Pawn->SetActive(true);
}

void CityOnMapPanelScript::DeactivePawn() {
  if (Pawn) Pawn->SetActive(false);
}

void CityOnMapPanelScript::MoveCharacterAnimation() {
  StartCoroutine(moveCor_, MoveNextFrame());
}

// The walk starts a frame after the request, not within the call.
engine::Routine CityOnMapPanelScript::MoveNextFrame() {
  co_await engine::NextFrame();
  if (TileAnimation) TileAnimation->Play("move", 0.0f);
}

void CityOnMapPanelScript::SetVisitBtn(std::function<void()> visitAction) {
  if (VisitBtn == nullptr) return;
  VisitBtn->gameObject().SetActive(true);
  // Old listeners go first, so setting the button again leaves a single action per press instead
  // of adding one each time.
  VisitBtn->onClick.RemoveAllListeners();
  VisitBtn->onClick.AddListener(std::move(visitAction));
}

void CityOnMapPanelScript::SetVisitBtnState(bool state) {
  if (VisitBtn) VisitBtn->gameObject().SetActive(state);
}

}  // namespace game

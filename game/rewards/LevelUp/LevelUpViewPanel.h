#pragma once
// The level-up scene's view: the levels as a column of cards joined by short
// XP bars, a curtain above the column's top, and a detail view that shows one
// card enlarged with its reward.
//
// Two ways in. The net-worth view (SetUpNetWorth) scrolls to the current
// level, lets the player scroll the column and tap any card for its details,
// and closes with its close button. The level-up run (SetUpLevelUp) scrolls
// from the level before to the level reached while the bar between them
// fills and the net-worth counter counts up, unlocks the reached card in the
// detail view, and waits for the claim; the claim step grants the rewards and
// hands back the continuation, which closes the card, marks the next one and
// runs the return step.
//
// Column positions follow the column's own convention: a content y of
// -377 x (k + 1) scrolls up to level k (each card 377 units above the last).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/rewards/LevelUp/LevelUpViewItem.h"

namespace engine::anim {
class Animator;
class SkeletonAnimation;
}  // namespace engine::anim
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

class LevelUpItemArtPanel;
class LevelUpXpBarItems;
class ResponsiveUI;

class LevelUpViewPanel : public engine::Component {
 public:
  using ClaimStep = std::function<void(std::function<void()> continuation)>;

  static constexpr float kCardPitch = 377;
  static constexpr float kContentExtraHeight = 1277;
  // A card's centre above the column's bottom at level 0.
  static constexpr float kFirstCardHeight = 1207;
  static constexpr float kRunStartOffset = 75;
  static constexpr double kNetWorthScrollDelay = 0.1;
  static constexpr double kRunStartWait = 0.4;
  static constexpr double kRunScrollDuration = 1.0;
  static constexpr double kRunAfterScrollWait = 0.2;
  static constexpr double kCloseDetailDelay = 0.3;
  static constexpr double kHideClaimDelay = 0.5;
  static constexpr double kCurtainHideDelay = 0.1;
  static constexpr float kCurtainShowAbove = 0.9f;
  static constexpr float kCurtainHideBelow = 0.7f;

  // ---- scene data ----
  std::vector<LevelUpItemArtPanel*> artPanelitemsInScroll;  // index = level index
  engine::anim::Animator* panelShowItemAnimator = nullptr;
  engine::anim::Animator* iconAnimator = nullptr;
  engine::anim::Animator* ClaimButtonShowItemAnimator = nullptr;
  engine::GameObject* panelShowItem = nullptr;
  std::vector<LevelUpXpBarItems*> levelUpXpBarItems;  // bar k leads up to card k
  LevelUpItemArtPanel* artItemInPanelShowIte = nullptr;
  engine::GameObject* fisrtItemInPanel = nullptr;
  engine::anim::SkeletonAnimation* CurtainSkeleton = nullptr;
  engine::ui::ScrollRect* scrollPanel = nullptr;
  engine::ui::RectTransform* scrollContent = nullptr;
  engine::ui::RectTransform* reponsiveParent = nullptr;
  engine::GameObject* xpParticles = nullptr;
  std::vector<LevelUpViewItem> levelUpViewItemTemp;
  int currentLevelIndexTemp = 0;
  engine::ui::Image* ghabZirShowItemPanel = nullptr;
  engine::ui::Image* showItemIconGhab = nullptr;
  engine::ui::Image* showItemIconDiscription = nullptr;
  engine::ui::Text* ShowItemAddingAmount = nullptr;
  engine::ui::Text* ShowItemDescription = nullptr;
  engine::ui::Text* ShowItemValueCurrent = nullptr;
  engine::ui::Text* showXpNumberInScrollText = nullptr;
  engine::ui::Button* closePanelShowItemButton = nullptr;
  engine::ui::Button* closeLevelUp = nullptr;
  engine::ui::Button* ClaimButtonShowItemButton = nullptr;
  engine::GameObject* closeButtonShowItem = nullptr;
  engine::GameObject* ClaimButtonShowItem = nullptr;
  engine::GameObject* newUpgrageObject = nullptr;
  engine::GameObject* increseSomethingObject = nullptr;
  engine::GameObject* ShowItemValueCurrentParent = nullptr;
  ResponsiveUI* reponsive = nullptr;
  std::vector<std::string> albumPacks;  // one per album type
  ClaimStep rewardAction;
  std::function<void()> doAfterAction;
  engine::RoutineHandle closeCurtainCoroutine;

  // ---- the two ways in ----
  void SetUpNetWorth(const std::vector<LevelUpViewItem>& levelUpViewItem, int currentLevelIndex,
                     std::function<void()> CloseAction, int currentXP);
  void SetUpLevelUp(const std::vector<LevelUpViewItem>& levelUpViewItem, int currentLevelIndex,
                    ClaimStep tempRewardAction, std::function<void()> tempDoAfterAction,
                    int lastLevelXp, int CurrentXp);

  // ---- bound to the scene's controls ----
  void ShowItemInPanel(int index);
  void ClosePanelShowItem();
  void ClaimLevelUpButton();
  void ContinueLevelUp();
  void OnScrollValueChanged(engine::Vector2 value);

  static float CalculateOutput(float x) { return x * -184.46f + 193.56f; }

  // The column's scroll position in its own convention (see above).
  float ContentY() const;
  void SetContentY(float y);
  bool CurtainShown() const;
  // The claim step has handed back its continuation.
  bool Continued() const { return continued_; }

 protected:
  void Start() override;

 private:
  engine::Routine NetWorthScrollIE();
  engine::Routine LevelUpIE(int lastLevelXp, int currentXp);
  engine::Routine ShowCardIE();
  engine::Routine ClaimIE();
  engine::Routine HideClaimIE();
  engine::Routine ContinueIE();
  engine::Routine HideDetailIE();
  engine::Routine CloseCurtainIE();

  void SetUpColumn(bool isFromLevelUp);
  void FillDetail(const LevelUpViewItem& item);
  void MoveDetailDown();
  void ShowCardNow();

  engine::RoutineHandle flowCor_;
  engine::RoutineHandle cardCor_;
  engine::RoutineHandle claimCor_;
  engine::RoutineHandle hideClaimCor_;
  engine::RoutineHandle continueCor_;
  engine::RoutineHandle hideDetailCor_;
  bool continued_ = false;
  bool detailMoved_ = false;
};

// Builds the view of the level-up scene under `parent` with one card and one
// bar for each of `levelSlots` levels.
LevelUpViewPanel* BuildLevelUpViewPanel(engine::GameObject* parent, int levelSlots);

}  // namespace game

/*
 * Covers the screen, runs a stored action while nothing behind can be seen, and uncovers again
 * when told to. OpenTransition stores the action and the variant, then CoverIE plays the closing
 * clip, waits and runs the action. The panel then stays closed over the screen until ClosePanel
 * starts UncoverIE, which plays the opening clip and completes the close. The variant flag links
 * the two halves: it is set at opening and must last until the uncovering has picked its clip and
 * its wait.
 */
#include "game/rewards/LevelUp/LevelUpTransitionPanel.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

namespace ui = engine::ui;

namespace {

// Above the panels and the cloud curtain.
constexpr int kDoorSortOrder = 250;
constexpr engine::Color kDoorLeft{93, 64, 55, 255};
constexpr engine::Color kDoorRight{78, 52, 46, 255};
constexpr engine::Color kXpSky{26, 35, 126, 255};
constexpr engine::Color kXpStar{255, 202, 40, 255};

}  // namespace

void LevelUpTransitionPanel::Awake() {
  PriorityLevel = PanelPriority::High;
  // The reward panel may open while it shows; it stays.
  Behavior = PanelBehavior::StayOpen;
}

void LevelUpTransitionPanel::OpenTransition(bool isFromLevelUp, std::function<void()> action,
                                            bool isOpenAsReserve) {
  // An uncovering still under way would reach CompleteClose and close the panel that is being
  // opened here, so it is stopped first.
  closeCor_.Stop();
  this->isOpenAsReserve = isOpenAsReserve;
  OpenPanel(false);
  levelUpSceneAction = std::move(action);
  levelUpTransition = isFromLevelUp;
  // The two looks take opposite values, so a reopened panel doesn't keep the look of its last use.
  if (xpLook) xpLook->SetActive(isFromLevelUp);
  if (doorLook) doorLook->SetActive(!isFromLevelUp);
  StartCoroutine(openCor_, CoverIE());
}

// Timing comes from the waits and not from the clips: without an animator the action still runs,
// just as late. In the XP variant the sound starts 0.8 s in and the action follows 0.7 s later.
// Nothing is closed at the end, because the screen must stay covered while the action does its
// work.
engine::Routine LevelUpTransitionPanel::CoverIE() {
  ISoundManager& sound = ISoundManager::Current();
  if (levelUpTransition) {
    if (PanelAnimator) PanelAnimator->Play("xpClose");
    co_await engine::Wait(kXpCloseWait);
    sound.PlayAudioClip(SoundType::LevelUp_Intro);
    co_await engine::Wait(kXpIntroWait);
  } else {
    if (PanelAnimator) PanelAnimator->Play("close");
    sound.PlayAudioClip(SoundType::LevelUp_Door_SFX);
    co_await engine::Wait(kDoorCloseWait);
  }
  // Taken out first: the action may open the door again.
  std::function<void()> action = std::move(levelUpSceneAction);
  // A moved-from std::function is left in an unspecified state, so the field is cleared by hand.
  // Clearing before the call also keeps a new action that the call may store; the running one
  // lives in this coroutine's local.
  levelUpSceneAction = nullptr;
  if (action) action();
}

// Only starts the uncovering; the panel counts as closed when UncoverIE gets to CompleteClose. A
// call while it isn't shown does nothing.
void LevelUpTransitionPanel::ClosePanel() {
  if (!IsShown()) return;
  StartCoroutine(closeCor_, UncoverIE());
}

engine::Routine LevelUpTransitionPanel::UncoverIE() {
  if (PanelAnimator) {
    PanelAnimator->Play(levelUpTransition ? "xpOpen" : "open");
    co_await engine::NextFrame();
    // Copied before the flag is reset, since the wait below still depends on the variant: 1.1 s
    // for XP, 0.5 s for the door.
    const bool xp = levelUpTransition;
    levelUpTransition = false;
    co_await engine::Wait(xp ? kXpOpenWait : kDoorOpenWait);
  }
  // Without an animator there is nothing to wait for, and the close completes at once.
  CompleteClose();
}

LevelUpTransitionPanel* BuildLevelUpTransitionPanel(engine::Scene& scene,
                                                    engine::GameObject* parent) {
  engine::GameObject* root =
      scene.CreateGameObject("LevelUpTransitionPanel", parent ? &parent->transform() : nullptr);
  auto* door = root->AddComponent<LevelUpTransitionPanel>();
  engine::GameObject* panel = ui::CreateUiObject(root, "PanelObject", {0, 0});
  panel->GetComponent<ui::RectTransform>()->Stretch();
  auto* canvas = panel->AddComponent<ui::Canvas>();
  canvas->sortOrder = kDoorSortOrder;

  // The doors: two halves meeting in the middle, taking every tap.
  door->doorLook = ui::CreateUiObject(panel, "DoorLook", {0, 0});
  door->doorLook->GetComponent<ui::RectTransform>()->Stretch();
  // Each half is 540 wide and set off by half of that, 270, so the left one spans -540 to 0 and
  // the right one 0 to 540. A new width needs a new offset, or a gap or overlap appears in the
  // middle.
  ui::Image* left = ui::CreateImage(door->doorLook, "DoorLeft", kDoorLeft, {540, 1920});
  ui::OffsetFromParent(left, {-270, 0});
  ui::Image* right = ui::CreateImage(door->doorLook, "DoorRight", kDoorRight, {540, 1920});
  ui::OffsetFromParent(right, {270, 0});
  SetSpriteKey(left, "levelup/door_left");
  SetSpriteKey(right, "levelup/door_right");
  ui::OffsetFromParent(ui::CreateImage(door->doorLook, "DoorKnobLeft", kXpStar, {24, 120}),
                       {-40, 0});
  ui::OffsetFromParent(ui::CreateImage(door->doorLook, "DoorKnobRight", kXpStar, {24, 120}),
                       {40, 0});

  // The XP variant: a night sky with the XP star.
  door->xpLook = ui::CreateUiObject(panel, "XpLook", {0, 0});
  door->xpLook->GetComponent<ui::RectTransform>()->Stretch();
  ui::Image* sky = ui::CreateImage(door->xpLook, "XpSky", kXpSky, {0, 0});
  sky->GetComponent<ui::RectTransform>()->Stretch();
  SetSpriteKey(sky, "levelup/sky");
  // The XP star, and small stars round it in the sky.
  ui::Image* star = ui::CreatePanel(door->xpLook, "XpStar", {440, 440}, kXpStar, 210);
  SetSpriteKey(star, "hud/xp");
  const engine::Vector2 sparkles[] = {
      {-380, -560}, {360, -480}, {-300, 600}, {400, 640}, {0, -760}};
  for (const engine::Vector2& at : sparkles) {
    ui::Image* sparkle = ui::CreateImage(door->xpLook, "XpSparkle", kXpStar, {90, 90});
    SetSpriteKey(sparkle, "hud/star");
    ui::OffsetFromParent(sparkle, at);
  }
  ui::Text* caption =
      ui::CreateText(door->xpLook, "LevelUpText", "سطح جدید!", 72, kXpStar, {900, 140});
  // Positive y points down. The caption's 140-high box starts at 360 - 70 = 290, below the star's
  // lower edge at 220.
  ui::OffsetFromParent(caption, {0, 360});
  // The XP text gets no offset, so it stays in the middle, on the star, and takes the sky's colour
  // to stand out from the gold.
  for (ui::Text* text :
       {ui::CreateText(door->xpLook, "XpText", "XP", 120, kXpSky, {400, 200}), caption}) {
    text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
    text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  }

  door->PanelObject = panel;
  door->PanelCanvas = canvas;
  // The animator and the panel component sit on the root, and only the child panel is switched off
  // below, so hiding the panel doesn't deactivate them.
  door->PanelAnimator = root->AddComponent<engine::anim::Animator>();
  door->PanelAnimator->SetController("LevelUpTransition");
  panel->SetActive(false);
  return door;
}

}  // namespace game

/*
 * Builds a level card in code and switches how it looks. BuildLevelUpItemArtPanel creates the
 * objects and fills the fields the other methods use; SetUp spreads a view item over SetState,
 * which sets pictures, badge, texts and fades for one state and starts its clip. The later calls
 * act on a card prepared that way: they play a clip, choose an up-next marker or swap the
 * pictures, and leave the stored state alone.
 */
#include "game/rewards/LevelUp/LevelUpItemArtPanel.h"

#include <cstdint>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;

namespace {

constexpr engine::Vector2 kCardSize{420, 320};
constexpr engine::Color kBadge{255, 241, 118, 255};
constexpr engine::Color kMoney{255, 193, 7, 255};
constexpr engine::Color kDice{250, 250, 250, 255};
constexpr engine::Color kAlbum{171, 71, 188, 255};
constexpr engine::Color kFade{0, 0, 0, 140};
constexpr engine::Color kUpNext{0, 230, 118, 255};
constexpr engine::Color kInk{33, 33, 33, 255};
constexpr int kFrameTypes = 4;

ui::Text* Centre(ui::Text* text) {
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  return text;
}

void SetActive(engine::GameObject* object, bool active) {
  // Compares with the object's own flag and skips calls that would change nothing. Null is
  // ignored, so callers can pass optional parts unchecked.
  if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetX(ui::RectTransform* rect, float x) {
  if (rect) rect->anchoredPosition.edit().x = x;
}

engine::GameObject* Icon(engine::GameObject* parent, const char* name, engine::Color color,
                         const char* label) {
  // A corner radius of 45 on a 90 by 90 panel makes a full circle.
  ui::Image* circle = ui::CreatePanel(parent, name, {90, 90}, color, 45);
  circle->raycastTarget = false;
  Centre(ui::CreateText(&circle->gameObject(), "Label", label, 26, kInk, {90, 40}));
  return &circle->gameObject();
}

// A picture by its key, darkened (the locked art) or see-through (a fade).
void ShowKey(ui::Image* image, const std::string& key, float light, uint8_t alpha) {
  SetSpriteKey(image, key);
  if (image == nullptr || key.empty()) return;
  // With light 0.2 a channel of 255 becomes 51; alpha is replaced, not scaled. An empty key has
  // returned before this tint.
  image->color = {uint8_t(float(image->color->r) * light), uint8_t(float(image->color->g) * light),
                  uint8_t(float(image->color->b) * light), alpha};
}

}  // namespace

void LevelUpItemArtPanel::Play(const char* clip) {
  if (LevelUpItemArtPanelAnimator) LevelUpItemArtPanelAnimator->Play(clip);
}

void LevelUpItemArtPanel::SetState(
    ArtPanelStates newState, const std::string& afterUpgradeSp, const std::string& beforeUpgradeSp,
    const std::string& itemStyleSprite, const std::string& fadeStylePanelSprite,
    const std::string& rewardParentSprite, const std::string& rewardParentFadeSprite,
    const std::string& levelNumber, const std::string& cardTypeName, bool hasReward,
    const config::Reward& sideReward, bool isFromLevelUp, bool isLeft, bool isInScroll,
    const std::vector<std::string>& albumSprites) {
  state = newState;
  // A card in the scrolling column is shifted to its side; elsewhere it keeps the x it already
  // has.
  if (isInScroll) SetX(GetComponent<ui::RectTransform>(), isLeft ? kLeftCardX : kRightCardX);
  SetActive(rewardObjectParent, hasReward);
  // All three icons go off first, because the builder leaves them on and the card may have shown
  // another reward before.
  SetActive(moneyRewardObject, false);
  SetActive(diceRewardObject, false);
  SetActive(albumRewardObjectm, false);
  if (hasReward) {
    SetX(rewardParentLocalTransfom, isLeft ? kLeftBadgeX : kRightBadgeX);
    if (sideReward.As<config::CashReward>()) SetActive(moneyRewardObject, true);
    if (sideReward.As<config::DiceReward>()) SetActive(diceRewardObject, true);
    if (const auto* album = sideReward.As<config::AlbumReward>()) {
      SetActive(albumRewardObjectm, true);
      const auto index = std::size_t(album->albumType);
      // The pack type doubles as the index into albumSprites; a type past the end, for instance 3
      // with three sprites, leaves the album picture as it is.
      if (index < albumSprites.size()) SetSpriteKey(albumRewardImage, albumSprites[index]);
    }
  }
  SetSpriteKey(afterUpgradeImage, afterUpgradeSp);
  ShowKey(beforeUpgradeImage, beforeUpgradeSp, 0.45f, 255);
  ShowKey(itemStylePanelImage, itemStyleSprite, 0.55f, 255);
  SetSpriteKey(maskShineTablo, itemStyleSprite);
  ShowKey(fadeStylePanelImage, fadeStylePanelSprite, 0.2f, 120);
  SetSpriteKey(rewardParentImage, rewardParentSprite);
  ShowKey(rewardParentFadeImage, rewardParentFadeSprite, 0.2f, 110);
  if (levelNumberText) levelNumberText->SetText(levelNumber);
  if (cardTypeNameText) cardTypeNameText->SetText(cardTypeName);

  // Locked and up-next cards are alike here: both show the before picture under the fades. The
  // clip, and a marker set later, tell them apart.
  const bool unlocked = newState == ArtPanelStates::UnlockedItem;
  SetActive(beforeUpgradeImage ? &beforeUpgradeImage->gameObject() : nullptr, !unlocked);
  SetActive(afterUpgradeImage ? &afterUpgradeImage->gameObject() : nullptr, unlocked);
  SetActive(RewardFade, !unlocked);
  SetActive(rewardParentFadeImage ? &rewardParentFadeImage->gameObject() : nullptr, !unlocked);
  // -1 matches no index, so every marker goes off. SetUpNextUpgrade therefore has to come after
  // SetState, or its marker is hidden again.
  ShowOnlyUpNext(-1);
  switch (newState) {
    case ArtPanelStates::LockItem:
      Play("lock");
      break;
    case ArtPanelStates::UnlockedItem:
      Play("unlocked");
      break;
    case ArtPanelStates::UpNextItem:
      Play("upNext");
      break;
  }
  // The card can be tapped while browsing; during the level-up its button is off.
  if (artPanelButton) artPanelButton->SetInteractable(!isFromLevelUp);
}

void LevelUpItemArtPanel::SetUp(const LevelUpViewItem& item, ArtPanelStates newState,
                                bool isFromLevelUp, bool isLeft, bool isInScroll,
                                const std::vector<std::string>& albumSprites) {
  // The state comes from newState and item.State is not read, so a caller can show a card in
  // another state than its item's. The level text holds the XP needed, and the badge appears when
  // the side reward is not empty.
  SetState(newState, item.AfterUnlockSprite, item.BeforeUnlockSprite,
           item.FrameTheme.artPanelSprite, item.FrameTheme.fadePanelSprite,
           item.FrameTheme.sideRewardSprite, item.FrameTheme.fadeSideRewardSprite,
           std::to_string(item.XpNeeded), item.Title, !item.SideReward.empty(), item.SideReward,
           isFromLevelUp, isLeft, isInScroll, albumSprites);
}

void LevelUpItemArtPanel::ShowOnlyUpNext(int panelIndex) {
  // Just the marker at panelIndex is on; an index outside the list hides them all.
  for (int i = 0; i < int(upNextUpgrade.size()); ++i)
    SetActive(upNextUpgrade[std::size_t(i)], i == panelIndex);
}

void LevelUpItemArtPanel::SetUpNextUpgrade(int panelIndex) {
  ShowOnlyUpNext(panelIndex);
  Play("upNext");
}

void LevelUpItemArtPanel::SetNewUpNextUpgrade(int panelIndex) {
  // Same marker choice as SetUpNextUpgrade; only the clip differs.
  ShowOnlyUpNext(panelIndex);
  Play("newUpNext");
}

void LevelUpItemArtPanel::UnlockItem() {
  // Starts the clip and nothing else: this call does not change the pictures, the fades or state.
  // SwapPictures is the step that switches the art.
  Play("unlock");
}

void LevelUpItemArtPanel::UnlockedItem() {
  Play("unlocked");
}

void LevelUpItemArtPanel::GetReward() {
  Play("getReward");
}

// Makes the same four switches as SetState does for an unlocked card, so the art can turn unlocked
// without a new SetState. Neither state nor the running clip is changed.
void LevelUpItemArtPanel::SwapPictures() {
  SetActive(beforeUpgradeImage ? &beforeUpgradeImage->gameObject() : nullptr, false);
  SetActive(afterUpgradeImage ? &afterUpgradeImage->gameObject() : nullptr, true);
  SetActive(RewardFade, false);
  SetActive(rewardParentFadeImage ? &rewardParentFadeImage->gameObject() : nullptr, false);
}

void LevelUpItemArtPanel::SetButtonAction(std::function<void()> buttonAction) {
  // Replacing instead of adding keeps a card that is set up again from firing its old action as
  // well.
  if (artPanelButton) artPanelButton->onClick.ReplaceListeners(std::move(buttonAction));
}

LevelUpItemArtPanel* BuildLevelUpItemArtPanel(engine::GameObject* parent, const std::string& name) {
  ui::Image* frame = ui::CreatePanel(parent, name, kCardSize, kPanelCard, 28);
  engine::GameObject* root = &frame->gameObject();
  auto* card = root->AddComponent<LevelUpItemArtPanel>();
  // The root's own image is both the frame art and the button's target, so the pictures placed
  // over it are set to let touches through.
  card->itemStylePanelImage = frame;
  card->artPanelButton = root->AddComponent<ui::Button>();
  // Without a transition the button does not recolour the frame, whose tint is set by ShowKey.
  card->artPanelButton->transition = ui::Selectable::Transition::None;
  card->artPanelButton->SetTargetGraphic(frame);

  // The art: the locked and the unlocked picture, then the shine of the frame.
  card->beforeUpgradeImage = ui::CreatePanel(root, "BeforeUpgradeImage", {380, 200}, kFade, 20);
  card->beforeUpgradeImage->raycastTarget = false;
  ui::OffsetFromParent(card->beforeUpgradeImage, {0, -30});
  card->afterUpgradeImage = ui::CreatePanel(root, "AfterUpgradeImage", {380, 200}, kFade, 20);
  card->afterUpgradeImage->raycastTarget = false;
  ui::OffsetFromParent(card->afterUpgradeImage, {0, -30});
  card->maskShineTablo = ui::CreatePanel(root, "MaskShineTablo", {380, 16}, kFade, 8);
  card->maskShineTablo->raycastTarget = false;
  ui::OffsetFromParent(card->maskShineTablo, {0, -140});
  card->tabloTransform = card->maskShineTablo->GetComponent<ui::RectTransform>();

  // The fade over a card not unlocked yet, with its lock.
  card->RewardFade = ui::CreateUiObject(root, "RewardFade", {380, 200});
  ui::OffsetFromParent(card->RewardFade, {0, -30});
  card->fadeStylePanelImage =
      ui::CreatePanel(card->RewardFade, "FadeStylePanelImage", {380, 200}, kFade, 20);
  card->fadeStylePanelImage->raycastTarget = false;
  card->fadeStylePanelImage->color = kFade;
  // The padlock is the atlas's picture; where the atlas lacks it, the word.
  ui::Image* lock = ui::CreateImage(card->RewardFade, "LockIcon", engine::Color::White(), {96, 96});
  lock->raycastTarget = false;
  if (!SetSpriteKey(lock, "hud/lock")) {
    lock->gameObject().SetActive(false);
    Centre(
        ui::CreateText(card->RewardFade, "LockText", "قفل", 36, engine::Color::White(), {300, 60}));
  }

  card->cardTypeNameText = ui::FitOnOneLine(
      ui::CreateText(root, "CardTypeNameText", "", 34, engine::Color::White(), {380, 56}),
      kMinTextSize);
  ui::OffsetFromParent(card->cardTypeNameText, {0, 100});
  Centre(card->cardTypeNameText);
  card->levelNumberText = ui::FitOnOneLine(
      ui::CreateText(root, "LevelNumberText", "", 40, kMoney, {200, 60}), kMinTextSize);
  ui::OffsetFromParent(card->levelNumberText, {0, 60});
  Centre(card->levelNumberText);

  // The side-reward badge.
  ui::Image* badge = ui::CreatePanel(root, "RewardObjectParent", {120, 120}, kBadge, 60);
  badge->raycastTarget = false;
  card->rewardObjectParent = &badge->gameObject();
  card->rewardParentImage = badge;
  card->rewardParentLocalTransfom = badge->GetComponent<ui::RectTransform>();
  // Starts on the left; SetState later changes x alone through SetX, so the -150 set here stays.
  card->rewardParentLocalTransfom->anchoredPosition = {LevelUpItemArtPanel::kLeftBadgeX, -150};
  card->rewardParentFadeImage =
      ui::CreatePanel(card->rewardObjectParent, "RewardParentFadeImage", {120, 120}, kFade, 60);
  card->rewardParentFadeImage->raycastTarget = false;
  card->moneyRewardObject = Icon(card->rewardObjectParent, "MoneyRewardObject", kMoney, "سکه");
  card->diceRewardObject = Icon(card->rewardObjectParent, "DiceRewardObject", kDice, "تاس");
  card->albumRewardObjectm = Icon(card->rewardObjectParent, "AlbumRewardObject", kAlbum, "آلبوم");
  // The pack's sprite goes onto the icon's own circle, so no separate image is needed.
  card->albumRewardImage = card->albumRewardObjectm->GetComponent<ui::Image>();

  // The next-upgrade marker, one look per frame type.
  for (int i = 0; i < kFrameTypes; ++i) {
    ui::Image* marker =
        ui::CreatePanel(root, "UpNextUpgrade" + std::to_string(i), {200, 50}, kUpNext, 25);
    marker->raycastTarget = false;
    ui::OffsetFromParent(marker, {0, -190});
    Centre(ui::CreateText(&marker->gameObject(), "Label", "مرحله بعد", 28, kInk, {200, 44}));
    // Hidden until chosen. The position in upNextUpgrade is the index ShowOnlyUpNext takes, here 0
    // to 3.
    marker->gameObject().SetActive(false);
    card->upNextUpgrade.push_back(&marker->gameObject());
  }

  card->LevelUpItemArtPanelAnimator = root->AddComponent<engine::anim::Animator>();
  // The clip names passed to Play belong to this controller, so a clip renamed there has to be
  // renamed in the methods above too.
  card->LevelUpItemArtPanelAnimator->SetController("LevelUpCard");
  return card;
}

}  // namespace game

/*
 * Builds the reward panel's whole object tree in code and stores each part in the RewardManager
 * field that the choreography later drives. Small helpers make captions, plates, animated parts
 * and item cells, and BuildRewardPanel puts them together from the background up to the particles.
 * Row items are not created here: each row gets templates, functions that build a cell when an
 * item is placed in it. Most parts start hidden or inactive and are brought up by the show.
 * Offsets are measured from the parent's centre, with y growing downwards.
 */
#include "game/rewards/RewardPanel/RewardPanelLook.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/StateVisibility.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The animator controllers and skeletons of the timing table.
constexpr const char* kItemController = "RewardItem";
// Shared by the animators of the gift box, the chest and the album pack, so it must know the
// states that Intro plays on all three.
constexpr const char* kBoxController = "RewardBox";
// Drives the header, the card chest, the pawn panel and both bottom bars.
constexpr const char* kPartController = "RewardPanelPart";

// An alpha of 215 out of 255 leaves the board faintly visible behind the panel.
constexpr Color kDim{8, 12, 28, 215};
constexpr Color kRibbon{255, 179, 0, 255};
constexpr Color kAlbumRibbon{123, 31, 162, 255};
constexpr Color kCollect{46, 125, 50, 255};
constexpr Color kSkip{84, 110, 122, 255};
constexpr Color kDark{33, 33, 33, 255};
constexpr Color kCard{250, 250, 250, 255};
constexpr Color kStar{255, 202, 40, 255};
constexpr Color kNewTag{229, 57, 53, 255};
constexpr Color kFill{255, 213, 79, 255};

// The size of every row item except the album card, which is narrower.
constexpr Vector2 kItemCell{190, 250};
// Holds five cells: 5 x 190 plus 4 gaps of 20 makes 1030 of the 1040. A sixth would need 1240.
constexpr Vector2 kRowSize{1040, 270};

// Makes a centred label that shrinks to fit its box. `size` is the upper limit and 18 the lower
// one, so a size below 18 would turn the range upside down.
ui::Text* Caption(GameObject* parent, const char* name, const std::string& value, int size,
                  Vector2 box, Color color = ui::WidgetColors::kText, bool bold = true) {
  ui::Text* text = ui::CreateText(parent, name, value, size, color, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  text->style.edit().bold = bold;
  text->style.edit().bestFit = true;
  text->style.edit().minSize = 18;
  text->style.edit().maxSize = size;
  return text;
}

// Decoration takes no taps; they fall through to the background, which collects.
ui::Image* Rounded(GameObject* parent, const char* name, Vector2 size, Color color, int radius) {
  ui::Image* image = ui::CreatePanel(parent, name, size, color, radius);
  image->raycastTarget = false;
  return image;
}

// One round sprite is stretched to every diameter, and the colour tints it.
ui::Image* Circle(GameObject* parent, const char* name, float diameter, Color color) {
  ui::Image* image = ui::CreateImage(parent, name, color, {diameter, diameter});
  image->sprite = ui::CircleSprite(128);
  image->raycastTarget = false;
  return image;
}

// The controller name decides which states the node can play, so it has to match the state names
// used by the callers.
engine::anim::Animator* AddAnimator(GameObject* node, const char* controller) {
  auto* animator = node->AddComponent<engine::anim::Animator>();
  animator->SetController(controller);
  return animator;
}

// An animator whose states show and hide its object.
engine::anim::Animator* AnimatedPart(GameObject* node, const char* controller,
                                     std::vector<std::string> shown,
                                     std::vector<std::string> hidden, bool visibleAtStart,
                                     ui::RectTransform* home = nullptr) {
  // The animator and the visibility component sit on the same node. The state lists must cover
  // each state that should change visibility, and `home` may stay null for parts that never move.
  engine::anim::Animator* animator = AddAnimator(node, controller);
  auto* look = node->AddComponent<StateVisibility>();
  look->animator = animator;
  look->shownStates = std::move(shown);
  look->hiddenStates = std::move(hidden);
  look->visibleAtStart = visibleAtStart;
  look->home = home;
  return animator;
}

// An item cell: hidden until its animator opens it; the content can leave
// the cell (the box show) and comes back when it opens.
GameObject* ItemCell(GameObject* parent, const char* name, Vector2 size,
                     engine::anim::Animator** animator, ui::RectTransform** content) {
  // Two nested objects: the row's layout arranges the outer cell, while the inner content is free
  // to move. Moving the cell itself would fight with the layout. Both out pointers are written
  // without a check, so callers must pass real addresses.
  GameObject* cell = ui::CreateUiObject(parent, name, size);
  GameObject* inner = ui::CreateUiObject(cell, "Content", size);
  *content = inner->GetComponent<ui::RectTransform>();
  *animator = AnimatedPart(cell, kItemController, {"open", "openBox", "rescale", "openNew"},
                           {"close", "burn", "addChest", "idle"}, false, *content);
  return cell;
}

// Describes a cell for cash, dice, power-up, token and live-ops items, which differ just in
// colour, picture and caption. Nothing is built until the returned function is called with a
// parent.
RewardViewTemplate<RewardItemsLayoutGroupItems> PlainItem(const char* name, Color icon,
                                                          const char* picture, const char* caption,
                                                          Color captionColor) {
  // Captured by value, but the texts are bare pointers, so they have to outlive the template. The
  // string literals passed by BuildRow do.
  return {[=](GameObject* parent) {
    engine::anim::Animator* animator = nullptr;
    ui::RectTransform* content = nullptr;
    GameObject* cell = ItemCell(parent, name, kItemCell, &animator, &content);
    auto* view = cell->AddComponent<RewardItemsLayoutGroupItems>();
    view->rewardAnimator = animator;
    view->rewardTransform = content;
    view->rewardImage = Rounded(&content->gameObject(), "rewardImage", {170, 170}, icon, 36);
    // The plate covers -120 to 50 and the amount text 58 to 122, so the two stay apart inside the
    // cell's half height of 125.
    ui::OffsetFromParent(view->rewardImage, {0, -35});
    // The reward's picture over its name.
    ui::Image* look =
        Circle(&view->rewardImage->gameObject(), "rewardPicture", 112, Color::White());
    SetSpriteKey(look, picture);
    ui::OffsetFromParent(look, {0, -18});
    ui::Text* name =
        Caption(&view->rewardImage->gameObject(), "Caption", caption, 30, {150, 44}, captionColor);
    // Measured from the plate, not from the cell: the name takes 36 to 80, within the plate's
    // lower edge at 85.
    ui::OffsetFromParent(name, {0, 58});
    // Starts empty; the item writes its amount when it is shown.
    view->rewardText = Caption(&content->gameObject(), "rewardText", "", 46, {190, 64});
    ui::OffsetFromParent(view->rewardText, {0, 90});
    return cell;
  }};
}

// The template for an album pack: a tall plate with a fixed caption and no amount text.
RewardViewTemplate<RewardItemsLayoutGroupItemsAlbumPack> AlbumPackItem() {
  return {[](GameObject* parent) {
    engine::anim::Animator* animator = nullptr;
    ui::RectTransform* content = nullptr;
    GameObject* cell = ItemCell(parent, "AlbumPackItem", kItemCell, &animator, &content);
    auto* view = cell->AddComponent<RewardItemsLayoutGroupItemsAlbumPack>();
    view->rewardAnimator = animator;
    view->rewardTransform = content;
    view->rewardPackImage =
        Rounded(&content->gameObject(), "rewardPackImage", {160, 220}, kAlbumRibbon, 24);
    ui::OffsetFromParent(view->rewardPackImage, {0, -10});
    Caption(&view->rewardPackImage->gameObject(), "Caption", "بسته‌ی آلبوم", 32,
            {140, 90});
    // The view receives all four pack pictures, because the template is made before it is known
    // which pack will stand in the cell. Keep the order, as the entries carry no other label.
    view->albumPacks = {"album/pack_basic", "album/pack_standard", "album/pack_pro",
                        "album/pack_golden"};
    return cell;
  }};
}

// The template for a pawn. Its round brown plate is exposed as pawnImage so that the pawn's own
// picture can be put on it later.
RewardViewTemplate<RewardItemsLayoutGroupItemsPawn> PawnItem() {
  return {[](GameObject* parent) {
    engine::anim::Animator* animator = nullptr;
    ui::RectTransform* content = nullptr;
    GameObject* cell = ItemCell(parent, "PawnItem", kItemCell, &animator, &content);
    auto* view = cell->AddComponent<RewardItemsLayoutGroupItemsPawn>();
    view->rewardAnimator = animator;
    view->rewardTransform = content;
    view->pawnImage = Circle(&content->gameObject(), "pawnImage", 170, {141, 110, 99, 255});
    ui::OffsetFromParent(view->pawnImage, {0, -35});
    Caption(&view->pawnImage->gameObject(), "Caption", "مهره", 40, {140, 70});
    return cell;
  }};
}

// A card: its picture, four star marks, the new tag and the name.
template <typename OnCard>
GameObject* BuildCard(GameObject* parent, const char* name, Vector2 size, float scale,
                      OnCard&& withView) {
  // Used for the small row card and for the big reveal card. Inner sizes and offsets are
  // multiplied by `scale`, so both keep the same proportions.
  engine::anim::Animator* animator = nullptr;
  ui::RectTransform* content = nullptr;
  GameObject* cell = ItemCell(parent, name, size, &animator, &content);
  auto* view = cell->AddComponent<RewardItemsLayoutGroupItemsAlbumCard>();
  view->rewardAnimator = animator;
  view->rewardTransform = content;
  GameObject* face =
      &Rounded(&content->gameObject(), "Face", size, kCard, int(20 * scale))->gameObject();
  // The picture is a square as wide as the card less 15 units on each side, times the scale: 170 -
  // 30 = 140 on the row card and 440 - 72 = 368 on the big one.
  view->cardImage = Rounded(face, "cardImage", {size.x - 30 * scale, size.x - 30 * scale},
                            kAlbumRibbon, int(14 * scale));
  // Puts the picture's top edge 15 units, scaled, below the card's top. On the row card that is
  // -125 + 15 + 70 = -40.
  ui::OffsetFromParent(view->cardImage, {0, -size.y / 2 + 15 * scale + (size.x - 30 * scale) / 2});
  for (int i = 0; i < 4; ++i) {
    ui::Image* star = Circle(face, "Star", 30 * scale, kStar);
    SetSpriteKey(star, "hud/star");
    // Centres the four stars around the middle: i - 1.5 gives -1.5, -0.5, 0.5 and 1.5, so at scale
    // 1 they stand at -48, -16, 16 and 48.
    ui::OffsetFromParent(star, {(i - 1.5f) * 32 * scale, size.y / 2 - 80 * scale});
    // Stored from left to right, so an index in the list is also a position on the card.
    view->starsGameobject.push_back(&star->gameObject());
  }
  ui::Image* tag = Rounded(face, "newTag", {90 * scale, 44 * scale}, kNewTag, int(12 * scale));
  // Lies over the upper right corner and sticks out a little: at scale 1 it reaches x = 90 where
  // the card ends at 85.
  ui::OffsetFromParent(tag, {size.x / 2 - 40 * scale, -size.y / 2 + 10 * scale});
  Caption(&tag->gameObject(), "Caption", "جدید", int(28 * scale), {84 * scale, 40 * scale});
  view->newTag = &tag->gameObject();
  view->rewardText =
      Caption(face, "rewardText", "", int(28 * scale), {size.x - 16, 44 * scale}, kDark);
  ui::OffsetFromParent(view->rewardText, {0, size.y / 2 - 36 * scale});
  // Called when every field of the view is set, so the caller may use it or keep it at once.
  withView(view);
  return cell;
}

// The row's version of the card, which needs no extra wiring and so passes an empty callback.
RewardViewTemplate<RewardItemsLayoutGroupItemsAlbumCard> AlbumCardItem() {
  return {[](GameObject* parent) {
    return BuildCard(parent, "AlbumCardItem", {170, 250}, 1.0f, [](auto*) {});
  }};
}

// Makes an empty row with a template for each kind of item. Items choose their own template in
// SetParent and have the row instantiate it.
RewardItemsLayoutGroup* BuildRow(GameObject* parent, const char* name, Vector2 at,
                                 ui::RectTransform* boxSpot) {
  GameObject* node = ui::CreateUiObject(parent, name, kRowSize);
  ui::OffsetFromParent(node, at);
  auto* layout = node->AddComponent<ui::HorizontalLayoutGroup>();
  layout->spacing = 20;
  layout->childAlignment = ui::TextAnchor::MiddleCenter;
  // Right to left: the first item stands on the right.
  layout->reverseArrangement = true;
  auto* row = node->AddComponent<RewardItemsLayoutGroup>();
  // Each template lands in the field that one kind of item reads. An item whose template yields no
  // view stays without one and shows nothing.
  row->moenyRewardItem =
      PlainItem("MoneyItem", {67, 160, 71, 255}, "hud/cash", "تومان", ui::WidgetColors::kText);
  row->diceRewardItem = PlainItem("DiceItem", {236, 239, 241, 255}, "hud/dice", "تاس", kDark);
  row->powerupRewardItem =
      PlainItem("PowerupItem", {126, 87, 194, 255}, "hud/gem", "قدرت", ui::WidgetColors::kText);
  row->quickWinRewardItem =
      PlainItem("QuickWinItem", {255, 143, 0, 255}, "hud/ticket", "ژتون", ui::WidgetColors::kText);
  row->liveOpsRewardItem = PlainItem("LiveOpsItem", {255, 213, 79, 255}, "hud/crown", "تاج", kDark);
  row->albumPackRewardItem = AlbumPackItem();
  row->albumCardRewardItem = AlbumCardItem();
  row->pawnRewardItem = PawnItem();
  // Both rows share the same spot, so box items start from one place whichever row they end in.
  row->boxTransform = boxSpot;
  return row;
}

// A skeleton's stand-in: a plate of `tint`, or, given `picture`, that
// sprite key's picture over the whole node instead.
engine::anim::SkeletonAnimation* Skeleton(GameObject* parent, const char* name,
                                          const char* skeleton, Vector2 size, Color tint,
                                          engine::anim::Animator** animator,
                                          const char* picture = nullptr) {
  // The node carries the skeleton component even when a picture covers it, since the choreography
  // plays its animations by name either way.
  GameObject* node = ui::CreateUiObject(parent, name, size);
  auto* anim = node->AddComponent<engine::anim::SkeletonAnimation>();
  anim->SetSkeleton(skeleton);
  // With a picture the plate turns transparent; otherwise its colour would show around the
  // picture's edges.
  anim->color = picture ? Color::Transparent() : tint;
  anim->raycastTarget = false;
  if (picture) {
    ui::Image* image = ui::CreateImage(node, "Picture", Color::White(), size);
    image->raycastTarget = false;
    SetSpriteKey(image, picture);
  }
  if (animator) *animator = AddAnimator(node, kBoxController);
  // Inactive until Intro shows the one that belongs to the current style.
  node->SetActive(false);
  return anim;
}

ui::Button* PanelButton(GameObject* parent, const char* name, const char* label, Vector2 size,
                        Color color, Vector2 at) {
  ui::Button* button = ui::CreateButton(parent, name, label, size, color);
  ui::OffsetFromParent(button, at);
  // The size and weight are set on the label inside the button, and a button without a label is
  // simply left as it is.
  if (auto* text = button->gameObject().GetComponentInChildren<ui::Text>(true)) {
    text->style.edit().size = 50;
    text->style.edit().bold = true;
  }
  return button;
}

}  // namespace

// Builds the panel under `parent`, or at the scene's top level when it is null, and returns it
// hidden and fully wired. The scene holds the objects; the returned pointer is for reaching the
// panel, not for deleting it.
RewardManager* BuildRewardPanel(engine::Scene& scene, GameObject* parent) {
  engine::Engine& engine = scene.engine();
  // Opened before the first component is added and closed after the last field is set. A return
  // added in between would have to end the batch as well.
  engine.BeginLifecycleBatch();
  GameObject* root =
      scene.CreateGameObject("RewardManager", parent ? &parent->transform() : nullptr);
  auto* panel = root->AddComponent<RewardManager>();
  panel->PanelId = "RewardPanel";
  panel->PriorityLevel = PanelPriority::High;
  panel->Behavior = PanelBehavior::StayOpen;

  // Holds everything visible. It is switched on and off as a whole, while the root with the
  // manager on it stays active.
  GameObject* panelObject = ui::CreateUiObject(root, "PanelObject", {0, 0});
  panelObject->GetComponent<ui::RectTransform>()->Stretch();
  auto* canvas = panelObject->AddComponent<ui::Canvas>();
  canvas->sortOrder = kPanelSortOrder;
  panel->PanelObject = panelObject;
  panel->PanelCanvas = canvas;
  // Sits on the root rather than on PanelObject, so it is not switched off together with the
  // visible part.
  panel->PanelAnimator = AddAnimator(root, "Panel");

  // The background collects too, and takes every tap that would reach the board.
  ui::Image* dim = ui::CreateImage(panelObject, "bgCollectBtn", kDim, {0, 0});
  // Created first, so the later siblings lie above it and the buttons get their taps before it
  // does.
  dim->GetComponent<ui::RectTransform>()->Stretch();
  panel->bgCollectBtn = dim->gameObject().AddComponent<ui::Button>();
  // Otherwise the whole background would change colour on each press.
  panel->bgCollectBtn->transition = ui::Selectable::Transition::None;
  panel->bgCollectBtn->SetTargetGraphic(dim);
  // Two fields, one button: a change made through either of them affects both.
  panel->BlackBgButton = panel->bgCollectBtn;

  // Headers.
  GameObject* header = ui::CreateUiObject(panelObject, "Header", {900, 260});
  ui::OffsetFromParent(header, {0, -640});
  panel->headerAnimator = AnimatedPart(header, kPartController, {"open"}, {"close"}, true);
  // The three header plates lie on the same spot, as alternatives to each other, so showing two at
  // once would overlap them.
  panel->headerImage = Rounded(header, "singleImageHeader", {820, 170}, kRibbon, 60);
  panel->singleImageHeader = &panel->headerImage->gameObject();
  Caption(panel->singleImageHeader, "Caption", "جایزه‌ی شما", 64, {760, 140}, kDark);
  panel->compeleteAlbumHeaderImage =
      Rounded(header, "compeleteAlbumHeader", {820, 190}, kAlbumRibbon, 60);
  panel->compeleteAlbumHeader = &panel->compeleteAlbumHeaderImage->gameObject();
  Caption(panel->compeleteAlbumHeader, "Caption", "آلبوم کامل شد!", 62, {760, 150});
  panel->setHeaderImage = Rounded(header, "completeAlbumSetHeader", {820, 190}, kAlbumRibbon, 60);
  panel->completeAlbumSetHeader = &panel->setHeaderImage->gameObject();
  panel->setNameHeaderImage =
      Rounded(panel->completeAlbumSetHeader, "setNameHeaderImage", {360, 70}, kRibbon, 30);
  ui::OffsetFromParent(panel->setNameHeaderImage, {0, 50});
  Caption(panel->completeAlbumSetHeader, "Caption", "مجموعه کامل شد!", 56, {760, 100});
  panel->headerText = Caption(header, "headerText", "", 44, {860, 80});
  ui::OffsetFromParent(panel->headerText, {0, 120});
  // All variants start hidden, and the one that fits the reward has to be switched on.
  for (GameObject* h : {panel->singleImageHeader, panel->compeleteAlbumHeader,
                        panel->completeAlbumSetHeader, &panel->headerText->gameObject()})
    h->SetActive(false);

  // The gift box, the chest and the album pack stand under the rows; their
  // spot is where box items start.
  GameObject* boxSpot = ui::CreateUiObject(panelObject, "BoxSpot", {10, 10});
  ui::OffsetFromParent(boxSpot, {0, 430});
  auto* boxSpotRect = boxSpot->GetComponent<ui::RectTransform>();
  // The tint is the fallback look: the gift box and the chest bring a picture, so theirs is not
  // seen.
  panel->boxSkeletonAnimation = Skeleton(panelObject, "GiftBox", "RewardGiftBox", {380, 320},
                                         {211, 47, 47, 255}, &panel->boxAnimator, "hud/gift");
  panel->chestSkeletonAnimation = Skeleton(panelObject, "TreasureChest", "RewardChest", {420, 320},
                                           {255, 160, 0, 255}, &panel->chestAnimator, "hud/chest");
  // Has no picture, so the plate shows in the album colour.
  panel->albumPackSkeletons = Skeleton(panelObject, "AlbumPack", "RewardAlbumPack", {300, 380},
                                       kAlbumRibbon, &panel->albumCardAnimator);
  // All three stand on the box spot, which works because a show activates just the one of its
  // style.
  for (auto* skeleton :
       {panel->boxSkeletonAnimation, panel->chestSkeletonAnimation, panel->albumPackSkeletons})
    ui::OffsetFromParent(skeleton, {0, 430});

  // The rows.
  panel->rewardItemsLayoutGroupList = {BuildRow(panelObject, "RewardRow0", {0, -250}, boxSpotRect),
                                       BuildRow(panelObject, "RewardRow1", {0, 50}, boxSpotRect)};

  // The big card of the album reveal.
  GameObject* big = BuildCard(
      panelObject, "cardRewardInScene", {440, 640}, 2.4f,
      [&](RewardItemsLayoutGroupItemsAlbumCard* view) { panel->cardRewardInScene = view; });
  ui::OffsetFromParent(big, {0, -100});
  // The view sits on this same object, so AlbumEndPose can hide the card again through
  // cardRewardInScene.
  big->SetActive(false);

  // The card chest that duplicates fly into.
  GameObject* chest = ui::CreateUiObject(panelObject, "CardChest", {190, 190});
  ui::OffsetFromParent(chest, {-390, 600});
  // "scale" is listed as a shown state so that the chest stays visible while it plays.
  panel->CardChestAnimator =
      AnimatedPart(chest, kPartController, {"open", "scale"}, {"close"}, true);
  GameObject* plate = &Rounded(chest, "Chest", {190, 190}, {121, 85, 72, 255}, 30)->gameObject();
  ui::Image* chestPicture = ui::CreateImage(plate, "Picture", Color::White(), {110, 110});
  chestPicture->raycastTarget = false;
  SetSpriteKey(chestPicture, "hud/chest");
  ui::OffsetFromParent(chestPicture, {0, -22});
  ui::OffsetFromParent(Caption(plate, "Caption", "صندوق", 32, {170, 50}), {0, 62});
  // Lies over the chest's upper right corner; AlbumEndPose decides whether it is seen.
  panel->chestNotificationIcon = &Circle(chest, "chestNotificationIcon", 56, kNewTag)->gameObject();
  ui::OffsetFromParent(panel->chestNotificationIcon, {80, -80});
  panel->cardChest = chest;
  // Visible by its animator's start setting but inactive as an object, so it appears when
  // AlbumEndPose activates it.
  chest->SetActive(false);

  // The pawn reveal.
  GameObject* pawnPanel = ui::CreateUiObject(panelObject, "PawnPanel", {1000, 900});
  ui::OffsetFromParent(pawnPanel, {0, -150});
  // A bare animator without state visibility: the pawn panel is shown and hidden through its
  // object alone.
  panel->PawnPanelAnimator = AddAnimator(pawnPanel, kPartController);
  ui::OffsetFromParent(Caption(pawnPanel, "Title", "مهره‌ی تازه!", 72, {900, 120}),
                       {0, -380});
  // The brown disc is a base; ShowRewardsIE puts the picture of the current pawn on it.
  panel->pawnRewardImage = Circle(pawnPanel, "pawnRewardImage", 460, {141, 110, 99, 255});
  ui::OffsetFromParent(panel->pawnRewardImage, {0, 40});
  panel->PawnPanel = pawnPanel;
  pawnPanel->SetActive(false);

  // The bottom panels.
  GameObject* claimBar = ui::CreateUiObject(panelObject, "botPanelWithClaimButton", {1080, 260});
  // The same place as the equip bar below. The end pose of a style opens one of the two, so they
  // do not cover each other.
  ui::OffsetFromParent(claimBar, {0, 720});
  panel->botPanelWithClaimButtonAnimator =
      AnimatedPart(claimBar, kPartController, {"open"}, {"close"}, false);
  panel->collectBtn = PanelButton(claimBar, "collectBtn", "دریافت", {460, 150}, kCollect, {0, 0});
  ui::Image* fill = ui::CreateImage(claimBar, "autoCollectFillImage", kFill, {460, 22});
  fill->sprite = ui::WhiteSprite();
  // Filled mode makes fillAmount cut the bar. It starts at the right edge and grows leftwards:
  // 0.25 shows the rightmost 115 of its 460 units.
  fill->type = engine::SpriteMode::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillOrigin = engine::FillOrigin::Right;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  // Just under the collect button, whose lower edge is at 75; the bar covers 89 to 111.
  ui::OffsetFromParent(fill, {0, 100});
  panel->autoCollectFillImage = fill;
  // AutoCollectIE switches it on, so it stays out of sight when nothing is collected by timer.
  fill->gameObject().SetActive(false);

  GameObject* equipBar =
      ui::CreateUiObject(panelObject, "botPanelWithClaimAndEquipButton", {1080, 260});
  ui::OffsetFromParent(equipBar, {0, 720});
  panel->botPanelWithClaimAndEquipButtonAnimator =
      AnimatedPart(equipBar, kPartController, {"open"}, {"close"}, false);
  // Takes x from 15 to 455 and the skip button -425 to -45, which leaves a gap of 60 between them.
  panel->equipPawnButton =
      PanelButton(equipBar, "equipPawnButton", "انتخاب مهره", {440, 150}, kCollect, {235, 0});
  panel->skipPawnButton =
      PanelButton(equipBar, "skipPawnButton", "بعداً", {380, 150}, kSkip, {-235, 0});
  // Offered by the pawn reveal's end pose only.
  panel->equipPawnButton->SetInteractable(false);
  panel->skipPawnButton->SetInteractable(false);

  // The extra particles.
  GameObject* burst = ui::CreateUiObject(panelObject, "particles", {10, 10});
  ui::OffsetFromParent(burst, {0, -150});
  panel->particles = burst->AddComponent<engine::anim::ParticleEffect>();
  panel->particles->burstCount = 60;
  panel->particles->color = kFill;
  // The particle settings are in place before the object is ever active; whoever wants the burst
  // activates it.
  burst->SetActive(false);

  // Hidden last, once all children exist, so the panel is first seen when it is shown and not
  // while it is being built.
  panelObject->SetActive(false);
  engine.EndLifecycleBatch();
  return panel;
}

}  // namespace game

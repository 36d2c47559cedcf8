/*
 * Builds the heist scene in code and wires its nodes into the HeistManager it returns. The view is
 * made from back to front: backgrounds, the rival's bank, the tally board, the boxes, the digit
 * plates and last the tap blocker; the reward panel hangs beside the view. Helpers make the
 * repeated pieces and store pointers to them in the manager, the boxes or the panel. Many labels
 * start empty and optional parts start hidden, to be filled and shown later, so the manager's
 * Initialize has to come after the build.
 */
#include "game/city/Heist/HeistSceneBuild.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/city/Heist/HeistItem.h"
#include "game/city/Heist/HeistManager.h"
#include "game/city/Heist/HeistRewardManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// Over the board and its bars (the raid hides the board's HUD), under the panels.
constexpr int kHeistSortOrder = 11;
// With a step of 240 the 220 wide boxes stand 20 apart. Their rows are centred at y 1020, 1260 and
// 1500, so the grid spans 910 to 1610.
constexpr Vector2 kBoxSize{220, 220};
constexpr float kBoxStep = 240;
constexpr float kGridTop = 1020;
constexpr Color kNight{18, 32, 47, 255};
constexpr Color kVault{62, 39, 35, 255};
constexpr Color kBoxFace{55, 71, 79, 255};
constexpr Color kMegaBoxFace{121, 85, 72, 255};
constexpr Color kLock{33, 33, 33, 255};
constexpr Color kGoldColor{255, 202, 40, 255};
// Per kind, in ItemType order: silver, money, diamond, gold.
constexpr Color kKindColors[4] = {
    {176, 190, 197, 255}, {102, 187, 106, 255}, {79, 195, 247, 255}, {255, 202, 40, 255}};

// A circle or a rounded panel that never takes taps. Shapes lie on top of the box buttons, so one
// that caught taps would keep them from the button below. Anything that has to stop taps must be
// made another way, as the blocker is.
ui::Image* Shape(engine::GameObject* parent, const char* name, Color color, Vector2 size,
                 bool round) {
  ui::Image* image = round ? ui::CreateImage(parent, name, color, size)
                           : ui::CreatePanel(parent, name, size, color, 24);
  if (round) image->sprite = ui::CircleSprite(96);
  image->raycastTarget = false;
  return image;
}

engine::anim::Animator* AnimatorOn(engine::GameObject* object, const char* controller) {
  auto* animator = object->AddComponent<engine::anim::Animator>();
  animator->SetController(controller);
  return animator;
}

// A looping particle effect on a node that starts inactive. As it plays on awake, switching the
// node on is all a caller does to start it. The seed is the caller's, so that neighbouring effects
// need not move alike.
engine::GameObject* Sparkle(engine::GameObject* parent, const char* name, Color color,
                            uint64_t seed, int burst, float speed, float gravity) {
  engine::GameObject* node = ui::CreateUiObject(parent, name, {20, 20});
  auto* fx = node->AddComponent<engine::anim::ParticleEffect>();
  fx->color = color;
  fx->seed = seed;
  fx->burstCount = burst;
  fx->startSpeed = speed;
  fx->loop = true;
  fx->playOnAwake = true;
  fx->gravity = {0, gravity};
  node->SetActive(false);
  return node;
}

// One box: the face, a figure per kind, the lock over it and the see-through
// cover of a box opened by the win.
HeistItem* BuildBox(engine::GameObject* grid, HeistManager& manager, int index) {
  // Index 5 gives row 1 and column 1, which lands at x 540 + 360 - 240 = 660 and y 1260. Column 0
  // is the rightmost, at x 900, and column 3 the leftmost, at 180.
  const int row = index / HeistManager::kColumns;
  const int column = index % HeistManager::kColumns;
  ui::Button* button =
      ui::CreateButton(grid, "HeistBox" + std::to_string(index), "", kBoxSize, kBoxFace);
  // Right to left, as the screen reads.
  ui::PlaceOnCanvas(&button->gameObject(), {540.0f + 1.5f * kBoxStep - kBoxStep * float(column),
                                            kGridTop + kBoxStep * float(row)});
  engine::GameObject* root = &button->gameObject();
  auto* box = root->AddComponent<HeistItem>();
  box->button = button;
  box->boxAnimator = AnimatorOn(root, "HeistBox");
  box->normalBackground =
      &Shape(root, "normalBackground", kBoxFace, {200, 200}, false)->gameObject();
  box->megaBackground =
      &Shape(root, "megaBackground", kMegaBoxFace, {200, 200}, false)->gameObject();
  engine::GameObject* logo = ui::CreateUiObject(root, "logo", {200, 200});
  box->logoAnimator = AnimatorOn(logo, "HeistBox");
  // A box doesn't know its kind yet, since that depends on when it is opened. So it carries a
  // hidden figure for each of the four kinds, stored at the kind's enum value. Only money, kind 1,
  // is not round.
  for (int kind = 0; kind < 4; ++kind) {
    ui::Image* figure = Shape(logo, "item", kKindColors[kind], {150, 150}, kind != 1);
    // The loot's picture, its name under it.
    const bool picture = SetSpriteKey(figure, HeistManager::KindPicture(HeistItem::ItemType(kind)));
    // With a picture the figure moves up 18 and the name sits 88 below its centre, so 70 below the
    // logo's centre; at 60 high the name ends exactly on the logo's lower edge. Without a picture
    // the name stays in the middle of the coloured shape, larger and dark.
    ui::OffsetFromParent(figure, {0, picture ? -18.0f : 0.0f});
    ui::Text* name = CenteredLabel(
        &figure->gameObject(), "itemName", HeistManager::KindLabel(HeistItem::ItemType(kind)),
        picture ? 30 : 40, {140, 60}, picture ? Color{255, 255, 255, 255} : Color{33, 33, 33, 255});
    if (picture) ui::OffsetFromParent(name, {0, 88});
    box->itemPictures[std::size_t(kind)] = &figure->gameObject();
    figure->gameObject().SetActive(false);
  }
  box->diamondSparkle =
      Sparkle(logo, "diamondSparkle", Color{225, 245, 254, 255}, 700 + uint64_t(index), 6, 120, 0);
  // As large as the logo and made after it, so it hides the figures until it is taken away.
  ui::Image* lock = Shape(root, "lockBox", kLock, {200, 200}, false);
  ui::Image* shackle =
      Shape(&lock->gameObject(), "shackle", Color{144, 164, 174, 255}, {110, 110}, true);
  ui::OffsetFromParent(shackle, {0, -20});
  SetSpriteKey(shackle, "hud/lock");
  ui::OffsetFromParent(
      CenteredLabel(&lock->gameObject(), "question", "؟", 56, {100, 70}, kGoldColor), {0, 55});
  box->lockBox = &lock->gameObject();
  box->transparentBG =
      &Shape(root, "transparentBG", Color{0, 0, 0, 110}, {200, 200}, false)->gameObject();
  box->transparentBG->SetActive(false);
  // The index is captured by value and the manager by reference, so the manager must outlive the
  // button. The box's node sits below the manager's in the scene tree.
  button->onClick.AddListener([&manager, index] { manager.ClickOnBtn(index); });
  return box;
}

// One tier of the tally board: its icon, three marks and the win highlight.
void BuildTally(engine::GameObject* board, HeistManager& manager, int tier) {
  // Rows are centred at -95, 0 and 95 from the board's middle. At 86 high they leave 9 between
  // them and fit the board's 300.
  engine::GameObject* row = ui::CreateUiObject(board, "Tier" + std::to_string(tier), {960, 86});
  ui::OffsetFromParent(row, {0, -95.0f + 95.0f * float(tier)});
  HeistManager::ItemProperties& props = manager.itemTypes[std::size_t(tier)];
  ui::Image* highlight = Shape(row, "wonReward", Color{255, 235, 59, 90}, {940, 84}, false);
  props.wonReward = &highlight->gameObject();
  props.wonReward->SetActive(false);
  ui::Image* icon = Shape(row, "icon", Color{96, 125, 139, 255}, {250, 70}, false);
  ui::OffsetFromParent(icon, {330, 0});
  props.itemAnimator = AnimatorOn(&icon->gameObject(), "HeistTally");
  // The kind's picture beside its name.
  auto& pictures = manager.tallyPictures[std::size_t(tier)];
  ui::Image* kindPicture =
      Shape(&icon->gameObject(), "kindPicture", Color::White(), {64, 64}, false);
  ui::OffsetFromParent(kindPicture, {80, 0});
  // First in the list, followed by the three found marks, so each tier ends up with four pictures
  // that all show the same kind.
  pictures.push_back(kindPicture);
  manager.tallyLabels[std::size_t(tier)] =
      CenteredLabel(&icon->gameObject(), "kind", "", 36, {150, 60});
  ui::OffsetFromParent(manager.tallyLabels[std::size_t(tier)], {-35, 0});
  // Each mark is the kind's picture under a grey cover; a find hides the
  // cover, so the pictures count what was found and the grey discs what is
  // still missing.
  for (int mark = 0; mark < 3; ++mark) {
    // Marks run right to left at x 100, 10 and -80. The first find therefore uncovers the
    // rightmost one.
    const Vector2 at{100.0f - 90.0f * float(mark), 0};
    ui::Image* found = Shape(row, "found", kGoldColor, {52, 52}, true);
    ui::OffsetFromParent(found, at);
    pictures.push_back(found);
    // Wider than the picture, 68 against 52, and made after it, so nothing of the picture shows
    // before its find.
    ui::Image* cover = Shape(row, "mark", Color{84, 98, 106, 255}, {68, 68}, true);
    ui::OffsetFromParent(cover, at);
    props.deactiveGO[std::size_t(mark)] = &cover->gameObject();
  }
}

// Builds the panel closed and without reward values; SetHeistReward fills them in. Offsets are
// from the card's centre with y growing downwards, so the rival at -400 is near the top and the
// button at 410 near the bottom.
HeistRewardManager* BuildRewardPanel(engine::Scene& scene, engine::GameObject* parent) {
  auto* panel = scene.CreateGameObject("HeistRewardManager", &parent->transform())
                    ->AddComponent<HeistRewardManager>();
  panel->PanelId = "HeistRewardManager";
  PanelFrame frame = BuildPanelFrame(*panel, {920, 1100});
  engine::GameObject* card = frame.card;
  // The rival, normal and mega.
  auto rivalPanel = [&](const char* name, Color color, ui::Image** picture, ui::Text** label) {
    ui::Image* back = Shape(card, name, color, {820, 200}, false);
    ui::OffsetFromParent(back, {0, -400});
    *picture = Shape(&back->gameObject(), "rivalImage", Color::White(), {150, 150}, true);
    ui::OffsetFromParent(*picture, {300, 0});
    *label = CenteredLabel(&back->gameObject(), "rivalName", "", 48, {560, 80});
    ui::OffsetFromParent(*label, {-70, 0});
    back->gameObject().SetActive(false);
    return &back->gameObject();
  };
  panel->normalPanel = rivalPanel("normalPanel", Color{21, 101, 192, 255}, &panel->normalRivalImage,
                                  &panel->normalRivalName);
  panel->megaPanel = rivalPanel("megaPanel", Color{141, 110, 99, 255}, &panel->megaRivalImage,
                                &panel->megaRivalName);
  // The two stamps share one place and one look, and the panel's effects switch both on together.
  auto bankrupt = [&](const char* name) {
    ui::Image* stamp = Shape(card, name, Color{211, 47, 47, 230}, {380, 90}, false);
    ui::OffsetFromParent(stamp, {0, -270});
    CenteredLabel(&stamp->gameObject(), "Text", "ورشکست شد!", 46, {360, 80});
    stamp->gameObject().SetActive(false);
    return &stamp->gameObject();
  };
  panel->bankruptHeist = bankrupt("bankruptHeist");
  panel->bankruptMegaHeist = bankrupt("bankruptMegaHeist");
  panel->playerImage = Shape(card, "playerImage", Color::White(), {190, 190}, true);
  ui::OffsetFromParent(panel->playerImage, {0, -120});
  panel->rewardText = CenteredLabel(card, "rewardText", "", 40, {840, 80});
  ui::OffsetFromParent(panel->rewardText, {0, 20});
  panel->reward = CenteredLabel(card, "reward", "", 72, {840, 110}, kGoldColor);
  panel->reward->style.edit().markup = engine::text::Markup::Rich;
  ui::OffsetFromParent(panel->reward, {0, 140});
  panel->rewardMulti = CenteredLabel(card, "rewardMulti", "", 40, {600, 70});
  ui::OffsetFromParent(panel->rewardMulti, {0, 240});
  // Same order as HeistRewardParticleType: small, medium, big. The bigger the reward, the larger
  // the burst: 16, 30, then 60 particles.
  const Color fountainColors[3] = {kKindColors[0], kKindColors[1], kKindColors[2]};
  const int bursts[3] = {16, 30, 60};
  for (int f = 0; f < 3; ++f) {
    engine::GameObject* fx =
        Sparkle(card, "fountain", fountainColors[f], 900 + uint64_t(f), bursts[f], 700, 900);
    ui::OffsetFromParent(fx, {0, 140});
    panel->fountains[std::size_t(f)] = fx;
  }
  // Gets no listener here; SetHeistReward attaches Collect each time it fills the panel.
  panel->collectBtn =
      ui::CreateButton(card, "HeistCollectBtn", "دریافت", {420, 130}, Color{67, 160, 71, 255});
  ui::OffsetFromParent(panel->collectBtn, {0, 410});
  return panel;
}

}  // namespace

// The manager component is added first because the boxes' buttons refer to it. Its view pointers
// are still null at that moment, so nothing that runs while it is being added may use them.
HeistManager* BuildHeistScene(engine::Scene& scene, const ProcessServices& /*process*/) {
  engine::GameObject* managerObject = scene.CreateGameObject("HeistManager");
  auto* manager = managerObject->AddComponent<HeistManager>();

  engine::GameObject* view = scene.CreateGameObject("HeistView", &managerObject->transform());
  view->AddComponent<ui::RectTransform>()->Stretch();
  view->AddComponent<ui::Canvas>()->sortOrder = kHeistSortOrder;
  ui::Image* night = ui::CreateImage(view, "normalBackground", kNight, {1080, 1920});
  ui::PlaceOnCanvas(&night->gameObject(), {540, 960});
  manager->normalBackground = &night->gameObject();
  ui::Image* vault = ui::CreateImage(view, "megaBackground", kVault, {1080, 1920});
  ui::PlaceOnCanvas(&vault->gameObject(), {540, 960});
  // The pillars are children of the mega background and so appear and vanish with it. Canvas x 90
  // and 990 become offsets of -450 and 450 from its centre.
  for (float x : {90.0f, 990.0f}) {
    ui::Image* pillar =
        Shape(&vault->gameObject(), "pillar", Color{141, 110, 99, 255}, {110, 1500}, false);
    ui::OffsetFromParent(pillar, {x - 540.0f, 120});
  }
  manager->megaBackground = &vault->gameObject();
  manager->megaBackground->SetActive(false);

  // The rival's bank.
  engine::GameObject* entrance = ui::CreateUiObject(view, "entrance", {1040, 420});
  ui::PlaceOnCanvas(entrance, {540, 330});
  // This animator moves the bank alone, while the shake sits on the view and so has the boxes and
  // the tally board below it too.
  manager->entranceAnimator = AnimatorOn(entrance, "HeistEntrance");
  manager->shakeAnimator = AnimatorOn(view, "HeistShake");
  ui::Image* bank = Shape(entrance, "bank", Color{38, 50, 56, 235}, {1000, 400}, false);
  ui::Image* roof = Shape(&bank->gameObject(), "roof", Color{84, 110, 122, 255}, {900, 50}, false);
  ui::OffsetFromParent(roof, {0, -170});
  manager->rivalImage = Shape(&bank->gameObject(), "rivalImage", Color::White(), {160, 160}, true);
  ui::OffsetFromParent(manager->rivalImage, {360, -50});
  manager->rivalLabel = CenteredLabel(&bank->gameObject(), "rivalLabel", "", 56, {640, 80});
  ui::OffsetFromParent(manager->rivalLabel, {-60, -60});
  manager->diamondLabel =
      CenteredLabel(&bank->gameObject(), "diamondLabel", "", 60, {640, 90}, kKindColors[2]);
  manager->diamondLabel->style.edit().markup = engine::text::Markup::Rich;
  ui::OffsetFromParent(manager->diamondLabel, {-60, 40});
  ui::Image* gold =
      Shape(&bank->gameObject(), "goldPrize", Color{93, 64, 55, 255}, {640, 90}, false);
  ui::OffsetFromParent(gold, {-60, 135});
  manager->goldLabel =
      CenteredLabel(&gold->gameObject(), "goldLabel", "", 56, {620, 84}, kGoldColor);
  manager->goldLabel->style.edit().markup = engine::text::Markup::Rich;
  // The label is a child of the prize plate, so hiding the plate is enough to leave gold out of a
  // normal heist.
  manager->goldPrize = &gold->gameObject();
  manager->goldPrize->SetActive(false);
  ui::Image* badge =
      Shape(&bank->gameObject(), "multiplierBadge", Color{30, 136, 229, 255}, {130, 130}, true);
  ui::OffsetFromParent(badge, {360, 110});
  manager->multiplierBadge = &badge->gameObject();
  // The badge's own image doubles as the background, so the node that is shown or hidden and the
  // picture that changes are the same object.
  manager->multiplierBackground = badge;
  manager->multiplierAnimator = AnimatorOn(&badge->gameObject(), "HeistBadge");
  manager->multiplierText =
      CenteredLabel(&badge->gameObject(), "multiplierText", "", 52, {110, 70});
  ui::OffsetFromParent(CenteredLabel(&badge->gameObject(), "x", "x", 30, {40, 40}), {0, 42});
  manager->multiplierBadge->SetActive(false);

  // The tally board.
  ui::Image* tally = Shape(view, "tallyBoard", Color{38, 50, 56, 220}, {1000, 300}, false);
  // Covers y 550 to 850, between the bank, which ends at 530, and the first row of boxes, which
  // starts at 910.
  ui::PlaceOnCanvas(&tally->gameObject(), {540, 700});
  for (int tier = 0; tier < 3; ++tier) BuildTally(&tally->gameObject(), *manager, tier);

  // The boxes.
  engine::GameObject* grid = ui::CreateUiObject(view, "boxes", {0, 0});
  grid->GetComponent<ui::RectTransform>()->Stretch();
  // Boxes are appended in index order, so heistItems[i] is the box whose button reports i.
  // Building them in another order would make a tap open the wrong box.
  for (int i = 0; i < HeistManager::kBoxCount; ++i)
    manager->heistItems.push_back(BuildBox(grid, *manager, i));

  // The mega heist's digit plates.
  for (int p = 0; p < 3; ++p) {
    // Three plates at x 340, 540 and 740, lying over the grid. The first keeps its fixed "x"; the
    // other two start empty for the digits.
    ui::Image* plate = Shape(view, "plate", Color{255, 193, 7, 255}, {170, 220}, false);
    ui::PlaceOnCanvas(&plate->gameObject(), {340.0f + 200.0f * float(p), 1180});
    manager->plates[std::size_t(p)] = &plate->gameObject();
    manager->plateAnimators[std::size_t(p)] = AnimatorOn(&plate->gameObject(), "HeistPlate");
    manager->plateTexts[std::size_t(p)] =
        CenteredLabel(&plate->gameObject(), "digit", p == 0 ? "x" : "", 120, {150, 180}, kLock);
    plate->gameObject().SetActive(false);
  }

  // Holds every tap until the entrance has ended.
  ui::Image* blocker = ui::CreateImage(view, "blocker", Color{0, 0, 0, 0}, {1080, 1920});
  // Fully transparent and the last child of the view, so it lies over the boxes. It is made with
  // CreateImage because Shape would let taps through.
  ui::PlaceOnCanvas(&blocker->gameObject(), {540, 960});
  manager->blocker = &blocker->gameObject();

  // Hangs under the manager and not under the view, so neither the blocker nor the view's shake
  // includes it.
  manager->rewardManager = BuildRewardPanel(scene, managerObject);
  return manager;
}

}  // namespace game

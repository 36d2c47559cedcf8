/*
 * Builds the shutdown's interface in code and hands each part to its controller through public
 * pointers. BuildShutdownScene makes the manager, then the view and the two panels under it, and
 * leaves the texts that depend on the rival or the reward empty. Targets are not built up front:
 * the manager gets a function that makes one per landmark. BuildDestroyerMachine works apart from
 * this and hangs its figure on the camera rig. Parts that overlap are created back to front, so
 * the order of the calls matters.
 */
#include "game/city/Shutdown/ShutdownSceneBuild.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/city/BuildScene/BuildAndShutdownCamera.h"
#include "game/city/Shutdown/DestroyerMachine.h"
#include "game/city/Shutdown/RevengePanelScript.h"
#include "game/city/Shutdown/ShutdownManager.h"
#include "game/city/Shutdown/ShutdownRewardManager.h"
#include "game/city/Shutdown/ShutdownTargetScript.h"
#include "game/core/ProcessServices.h"
#include "game/ui/Panels/PanelLook.h"
#include "platform/device/DeviceInfo.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// Over the board, its bars and the HUD (12); the machine (14) over the city.
constexpr int kShutdownViewSortOrder = 13;
constexpr int kMachineSortOrder = 14;
constexpr Color kHeader{38, 50, 56, 220};
constexpr Color kTargetRed{229, 57, 53, 255};
constexpr Color kShieldBlue{66, 165, 245, 150};
// Indexed together with the names in BuildShutdownScene, in the order of multiplierBackgrounds:
// normal, max, high roller, high roller at max. Change the two arrays together.
constexpr Color kMultiplier[] = {
    {46, 125, 50, 255}, {255, 143, 0, 255}, {123, 31, 162, 255}, {194, 24, 91, 255}};
constexpr Color kExplodeSmall{255, 202, 40, 255};
constexpr Color kExplodeBig{255, 87, 34, 255};
constexpr Color kCollect{67, 160, 71, 255};

// A target: a red ring with a cross that turns, over its landmark.
ShutdownTargetScript* BuildTarget(engine::GameObject* parent, int landmarkIndex) {
  // The button itself is transparent and 150 wide, a little more than the 130 ring, so a tap just
  // outside the ring still counts.
  ui::Button* button = ui::CreateButton(parent, "ShutdownTarget" + std::to_string(landmarkIndex),
                                        "", {150, 150}, Color{0, 0, 0, 0});
  engine::GameObject* root = &button->gameObject();
  auto* target = root->AddComponent<ShutdownTargetScript>();
  target->button = button;
  // The disc, the centre and the cross are children of the ring, so turning targetImage turns them
  // as one while the button's tap area stays still.
  ui::Image* ring = RoundImage(root, "targetImage", kTargetRed, 130);
  RoundImage(&ring->gameObject(), "Inner", Color{255, 255, 255, 230}, 96);
  RoundImage(&ring->gameObject(), "Centre", kTargetRed, 34);
  // Arm 0 is the flat bar (124 by 10) and arm 1 the upright one (10 by 124). Neither takes taps,
  // which are left to the button.
  for (int arm = 0; arm < 2; ++arm) {
    ui::Image* bar = ui::CreateImage(&ring->gameObject(), "Cross", kTargetRed,
                                     arm == 0 ? Vector2{124, 10} : Vector2{10, 124});
    bar->raycastTarget = false;
  }
  target->targetImage = ring;
  // Returned inactive, so it neither shows nor takes taps until its creator activates it.
  root->SetActive(false);
  return target;
}

// Offsets count from the card's centre with y growing downwards. The card is 1000 high, so its
// edges are at -500 and 500: the title at -400 is near the top, and the collect button at 380, 130
// high, ends at 445.
ShutdownRewardManager* BuildRewardPanel(engine::Scene& scene, engine::GameObject* parent) {
  auto* panel = scene.CreateGameObject("ShutdownRewardManager", &parent->transform())
                    ->AddComponent<ShutdownRewardManager>();
  panel->PanelId = "ShutdownReward";
  PanelFrame frame = BuildPanelFrame(*panel, {900, 1000});
  engine::GameObject* card = frame.card;
  ui::OffsetFromParent(CenteredLabel(card, "Title", "شات‌دان!", 64, {760, 100}), {0, -400});

  // Both explosions share the picture's centre and are built before it, so the picture covers
  // their middle. Around its 200 width the big one (330) shows a rim of 65 and the small one (250)
  // a rim of 25.
  panel->bigExplode = &RoundImage(card, "BigExplode", kExplodeBig, 330)->gameObject();
  ui::OffsetFromParent(panel->bigExplode, {0, -180});
  panel->smallExplode = &RoundImage(card, "SmallExplode", kExplodeSmall, 250)->gameObject();
  ui::OffsetFromParent(panel->smallExplode, {0, -180});
  panel->bigExplode->SetActive(false);
  panel->smallExplode->SetActive(false);
  panel->playerPicture = RoundImage(card, "PlayerPicture", Color::White(), 200);
  ui::OffsetFromParent(panel->playerPicture, {0, -180});

  panel->rewardText =
      ui::CreateText(card, "rewardText", "", 40, ui::WidgetColors::kText, {820, 130});
  panel->rewardText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  panel->rewardText->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  panel->rewardText->raycastTarget = false;
  ui::OffsetFromParent(panel->rewardText, {0, 30});
  panel->reward = CenteredLabel(card, "reward", "", 72, {760, 110});
  // Rich markup lets tags in the total's string take effect instead of being shown as characters.
  panel->reward->style.edit().markup = engine::text::Markup::Rich;
  ui::OffsetFromParent(panel->reward, {0, 150});
  panel->rewardMulti =
      CenteredLabel(card, "rewardMulti", "", 40, {600, 70}, Color{176, 190, 197, 255});
  ui::OffsetFromParent(panel->rewardMulti, {0, 240});
  // No listener is added here; SetShutDownReward connects Collect each time it fills the panel.
  panel->collectButton =
      ui::CreateButton(card, "ShutdownCollectBtn", "دریافت", {420, 130}, kCollect);
  ui::OffsetFromParent(panel->collectButton, {0, 380});
  // Taps beside the panel do nothing: only the collect button leaves.
  if (panel->BlackBgButton) panel->BlackBgButton->onClick.RemoveAllListeners();
  return panel;
}

// Laid out to read from right to left: the picture on the right (270 to 390 from the centre), the
// button on the left (-390 to -230) and the texts between. The index serves only to name the row
// and its button.
RevengeCardScript* BuildRevengeCard(engine::GameObject* parent, int index) {
  ui::Image* row = ui::CreatePanel(parent, "RevengeCard" + std::to_string(index), {810, 170},
                                   Color{55, 71, 79, 255}, 28);
  row->raycastTarget = false;
  engine::GameObject* root = &row->gameObject();
  auto* card = root->AddComponent<RevengeCardScript>();
  card->picture = RoundImage(root, "RivalPicture", Color{144, 164, 174, 255}, 120);
  ui::OffsetFromParent(card->picture, {330, 0});
  card->nameText = CenteredLabel(root, "RivalName", "", 38, {420, 60});
  ui::OffsetFromParent(card->nameText, {60, -40});
  card->actionText = CenteredLabel(root, "ActionText", "", 28, {520, 50});
  ui::OffsetFromParent(card->actionText, {20, 35});
  card->button = ui::CreateButton(root, "RevengeCardBtn" + std::to_string(index), "حمله", {160, 90},
                                  kTargetRed);
  ui::OffsetFromParent(card->button, {-310, 0});
  return card;
}

RevengePanelScript* BuildRevengePanel(engine::Scene& scene, engine::GameObject* parent,
                                      ShutdownManager& manager) {
  auto* panel = scene.CreateGameObject("RevengePanelScript", &parent->transform())
                    ->AddComponent<RevengePanelScript>();
  panel->PanelId = "Revenge";
  // The panel and the manager point at each other. The panel's object is a child of the manager's,
  // so neither should be moved out of that tree alone.
  panel->shutdownManager = &manager;
  PanelFrame frame = BuildPanelFrame(*panel, {900, 1300});
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", "انتقام", 60, {700, 90}), {0, -560});
  // The list spans -500 to 500 in a card that spans -650 to 650. That keeps it clear of the title,
  // which ends at -515, and of the close button, which starts at 515.
  ui::ScrollRect* scroll = ui::CreateScrollView(frame.card, "RevengeUsers", {860, 1000}, true, 16);
  ui::OffsetFromParent(scroll, {0, 0});
  panel->revengeUsersParent = &scroll->content->gameObject();
  // Repeats the scroll view's width, so change both together. Cards are 810 wide, which leaves 25
  // on each side.
  panel->containerWidth = 860;
  panel->cardTemplate = BuildRevengeCard;
  panel->closeButton = ui::CreateButton(frame.card, "RevengeCloseBtn", "بستن", {320, 110});
  ui::OffsetFromParent(panel->closeButton, {0, 570});
  return panel;
}

}  // namespace

ShutdownManager* BuildShutdownScene(engine::Scene& scene, const ProcessServices& process) {
  engine::GameObject* managerObject = scene.CreateGameObject("ShutdownManager");
  auto* manager = managerObject->AddComponent<ShutdownManager>();
  // Without a device service the manager keeps its default of 4096.
  if (process.device) manager->systemMemoryMb = process.device->SystemMemoryMB();

  // Holds the city, header, hint and targets. The revenge and reward panels are attached to
  // managerObject instead, so they are not children of this canvas.
  engine::GameObject* view = scene.CreateGameObject("ShutdownView", &managerObject->transform());
  view->AddComponent<ui::RectTransform>()->Stretch();
  view->AddComponent<ui::Canvas>()->sortOrder = kShutdownViewSortOrder;
  // Taps that miss a target land here and reach nothing under the view.
  ui::Image* blocker = ui::CreateImage(view, "Background", Color{0, 0, 0, 255}, {0, 0});
  blocker->GetComponent<ui::RectTransform>()->Stretch();
  manager->background = blocker;
  // Made after the background and before targetParent, so the city lies between the two and the
  // targets stay on top of it.
  manager->cityParent = ui::CreateUiObject(view, "cityParent", {0, 0});
  manager->cityParent->GetComponent<ui::RectTransform>()->Stretch();
  manager->targetParent = ui::CreateUiObject(view, "targetParent", {0, 0});
  manager->targetParent->GetComponent<ui::RectTransform>()->Stretch();
  // The function captures the parent object itself, so giving the manager another targetParent
  // later does not change where targets are made.
  engine::GameObject* targets = manager->targetParent;
  manager->targetTemplate = [targets](int index) { return BuildTarget(targets, index); };

  ui::Image* header = ui::CreatePanel(view, "Header", {1040, 190}, kHeader, 32);
  header->raycastTarget = false;
  // The position is the panel's centre with y counted from the top: 1040 by 190 at (540, 130)
  // covers x 20 to 1060 and y 35 to 225.
  ui::PlaceOnCanvas(&header->gameObject(), {540, 130});
  manager->rivalSpriteImage = RoundImage(&header->gameObject(), "rivalSprite", Color::White(), 150);
  ui::OffsetFromParent(manager->rivalSpriteImage, {410, 0});
  manager->rivalName = CenteredLabel(&header->gameObject(), "rivalName", "", 50, {560, 70});
  ui::OffsetFromParent(manager->rivalName, {80, -36});
  ui::OffsetFromParent(CenteredLabel(&header->gameObject(), "Title", "شهرش را خراب کن!", 38,
                                     {560, 60}, Color{255, 202, 40, 255}),
                       {80, 44});
  engine::GameObject* badge = ui::CreateUiObject(&header->gameObject(), "Multiplier", {150, 110});
  ui::OffsetFromParent(badge, {-410, 0});
  const char* names[] = {"MultiplierNormal", "MultiplierMax", "MultiplierHighRoller",
                         "MultiplierHighRollerMax"};
  // The push order fixes what each index in multiplierBackgrounds means. All four lie on the same
  // spot and are left active, so whoever sets the label has to hide the other three.
  for (int i = 0; i < 4; ++i) {
    ui::Image* back = ui::CreatePanel(badge, names[i], {150, 110}, kMultiplier[i], 28);
    back->raycastTarget = false;
    manager->multiplierBackgrounds.push_back(&back->gameObject());
  }
  manager->multiplierText = CenteredLabel(badge, "multiplierText", "", 56, {140, 90});
  // Kept last among its siblings so that the number is drawn over whichever background shows.
  manager->multiplierText->transform().SetAsLastSibling();

  ui::Image* bottom = ui::CreatePanel(view, "BottomImage", {1000, 150}, kHeader, 40);
  bottom->raycastTarget = false;
  ui::PlaceOnCanvas(&bottom->gameObject(), {540, 1780});
  CenteredLabel(&bottom->gameObject(), "Hint", "یکی از هدف‌ها را بزن", 46,
                {900, 100});
  manager->bottomImageTransform = &bottom->transform();

  // Revenge: the button (hidden in the first city) opens the panel of the
  // rivals who raided the player lately.
  manager->revengeButton = ui::CreateButton(view, "RevengeBtn", "انتقام", {240, 110});
  // Covers y 275 to 385, just below the header, which ends at 225.
  ui::PlaceOnCanvas(&manager->revengeButton->gameObject(), {160, 330});
  manager->revengeNotif =
      &RoundImage(&manager->revengeButton->gameObject(), "revengeNotif", kTargetRed, 36)
           ->gameObject();
  // Starts hidden, and the notification dot, being its child, is hidden with it.
  manager->revengeButton->gameObject().SetActive(false);
  manager->revengePanel = BuildRevengePanel(scene, managerObject, *manager);
  RevengePanelScript* revenge = manager->revengePanel;
  // The button and the panel both hang under managerObject, so the captured pointer goes away
  // together with the button that uses it.
  manager->revengeButton->onClick.AddListener([revenge] { revenge->OpenPanel(); });

  manager->shutdownRewardManager = BuildRewardPanel(scene, managerObject);
  return manager;
}

// The root stays active and only the figure is hidden, so the animator and the machine's script
// sit on a live object and can bring the figure up.
void BuildDestroyerMachine(engine::Scene& scene, BuildAndShutdownCamera& camera) {
  engine::GameObject* root = scene.CreateGameObject("DestroyerMachine", &camera.transform());
  root->AddComponent<ui::RectTransform>()->Stretch();
  root->AddComponent<ui::Canvas>()->sortOrder = kMachineSortOrder;
  auto* machine = root->AddComponent<DestroyerMachine>();
  machine->animator = root->AddComponent<engine::anim::Animator>();
  machine->animator->SetController("DestroyerMachine");

  engine::GameObject* figure = ui::CreateUiObject(root, "Machine", {260, 260});
  // Built before the body so that the body is drawn in front of it. As a child of the figure it
  // shows only while both are active.
  ui::Image* shield = RoundImage(figure, "Shield", kShieldBlue, 300);
  machine->shield = &shield->gameObject();
  ui::Image* body = ui::CreatePanel(figure, "Body", {150, 90}, Color{69, 90, 100, 255}, 20);
  body->raycastTarget = false;
  ui::OffsetFromParent(body, {0, -150});
  ui::Image* head = RoundImage(&body->gameObject(), "Warhead", kTargetRed, 60);
  // The body spans -195 to -105 in the figure. The warhead, centred 40 below the body's middle,
  // reaches -80, so it sticks out 25 underneath, towards the shield's centre.
  ui::OffsetFromParent(head, {0, 40});
  machine->machine = figure;
  figure->SetActive(false);
  // Hidden separately from the figure, so showing the machine does not show the shield as well.
  shield->gameObject().SetActive(false);
  camera.prefabDestroyerMachine = root;
  camera.destroyerMachine = machine;
}

}  // namespace game

/*
 * Builds the node tree of the build view in code and hands back the BuildManager that runs it.
 * BuildCityBuildScene makes the manager first, then the canvas, the header, the bottom panel with
 * its cards and the completion panel, storing the pointers the manager needs as it goes. BuildCard
 * makes one card and wires its parts; it serves both the first five cards and the manager's
 * cardTemplate, so a card made later has the same layout. City name, counter and costs start
 * empty, and the done, damaged and discount marks start hidden, until the card and manager code
 * fills them.
 */
#include "game/city/BuildScene/BuildSceneBuild.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/city/BuildScene/BuildManager.h"
#include "game/city/BuildScene/BuildingCard.h"
#include "game/city/BuildScene/BuildingLevel.h"
#include "game/city/BuildScene/FullUpgradedCity.h"
#include "game/core/ProcessServices.h"
#include "game/ui/Panels/PanelLook.h"
#include "platform/device/DeviceInfo.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// Over the board and its bottom bar, under the top bar (12): the cash and XP
// stay in sight while building.
constexpr int kBuildViewSortOrder = 11;
constexpr int kCardsShown = 5;
// A card gets six pips whatever the landmark; BuildingCard::Initialize hides those above its top
// level.
constexpr int kMaxPips = 6;
constexpr Vector2 kCardSize{196, 330};
constexpr float kCardRow = 1690;
constexpr Color kHeader{38, 50, 56, 220};
constexpr Color kBottom{38, 50, 56, 235};
constexpr Color kPipOff{84, 110, 122, 255};
constexpr Color kPipOn{255, 202, 40, 255};
constexpr Color kPipDamaged{229, 57, 53, 255};
constexpr Color kDone{102, 187, 106, 255};
constexpr Color kBack{21, 101, 192, 255};

// Both anchors go to the corner (0, 0), so the position reads as a canvas point. That holds only
// under a parent that fills the canvas, which is why the view, the bottom panel and the card
// parent are stretched.
void Place(engine::GameObject* object, Vector2 canvasPoint) {
  auto* rect = object->GetComponent<ui::RectTransform>();
  rect->SetAnchors({0, 0}, {0, 0});
  rect->anchoredPosition = canvasPoint;
}

// Leaves the anchors as the widget was created. Negative y is up: the completion title sits at
// -170 and its button at 170.
void Offset(engine::Component* widget, Vector2 fromParentCentre) {
  widget->GetComponent<ui::RectTransform>()->anchoredPosition = fromParentCentre;
}

// One card, right to left from the screen's right edge.
BuildingCard* BuildCard(engine::GameObject* parent, int index) {
  ui::Button* button = ui::CreateButton(parent, "BuildingCard" + std::to_string(index + 1), "",
                                        kCardSize, Color{38, 50, 56, 255});
  // The column is the index modulo five, counted from the right: index 0 gives x 964, index 1
  // gives 752 and index 4 gives 116.
  Place(&button->gameObject(), {1080.0f - 116.0f - 212.0f * float(index % kCardsShown), kCardRow});
  engine::GameObject* root = &button->gameObject();
  auto* card = root->AddComponent<BuildingCard>();
  card->upgradeButton = button;
  card->background = button->GetComponent<ui::Image>();
  card->buttonAnimator = root->AddComponent<engine::anim::Animator>();
  card->buttonAnimator->SetController("BuildingCardButton");

  card->buildingImage = ui::CreateImage(root, "buildingImage", Color::White(), {130, 130});
  card->buildingImage->sprite = ui::RoundedSprite(20);
  // The picture takes no part in hit tests, so a tap on it lands on the card's own button.
  card->buildingImage->raycastTarget = false;
  Offset(card->buildingImage, {0, -88});

  card->buildingLevelParent = ui::CreateUiObject(root, "buildingLevelParent", {180, 30});
  Offset(card->buildingLevelParent->GetComponent<ui::RectTransform>(), {0, 18});
  for (int pip = 0; pip < kMaxPips; ++pip) {
    // Six pips 30 apart are centred on the parent: pip 0 is at 75, pip 5 at -75.
    ui::Image* base = RoundImage(card->buildingLevelParent, "BuildingLevel", kPipOff, 24);
    // Level 1 at the right, as the screen reads.
    Offset(base, {75.0f - 30.0f * float(pip), 0});
    auto* level = base->gameObject().AddComponent<BuildingLevel>();
    level->highLight = &RoundImage(&base->gameObject(), "highLight", kPipOn, 20)->gameObject();
    level->damaged = &RoundImage(&base->gameObject(), "damaged", kPipDamaged, 20)->gameObject();
    level->highLight->SetActive(false);
    level->damaged->SetActive(false);
    // The push order matters: BuildingCard treats entry i as level i + 1 when it lights, damages
    // or hides pips.
    card->cardLevels.push_back(level);
  }

  card->upgradeCostGO = ui::CreateUiObject(root, "upgradeCostGO", {180, 60});
  Offset(card->upgradeCostGO->GetComponent<ui::RectTransform>(), {0, 90});
  card->upgradeCostNumber =
      CenteredLabel(card->upgradeCostGO, "upgradeCostNumber", "", 34, {180, 56});
  card->upgradeCostNumber->style.edit().markup = engine::text::Markup::Rich;
  ui::Image* done = RoundImage(root, "upgradeDoneGO", kDone, 70);
  Offset(done, {0, 90});
  // "Complete" in words: the fonts have no check-mark glyph.
  CenteredLabel(&done->gameObject(), "Done", "تکمیل", 22, {66, 40});
  card->upgradeDoneGO = &done->gameObject();
  // The done mark shares its place with the cost, both at y 90, so only one may show;
  // BuildingCard::SetUpCost switches between them.
  card->upgradeDoneGO->SetActive(false);

  ui::Image* damaged = RoundImage(root, "damagedIcon", kPipDamaged, 50);
  Offset(damaged, {70, -140});
  CenteredLabel(&damaged->gameObject(), "Mark", "!", 36, {40, 44});
  card->damagedIcon = &damaged->gameObject();
  card->damagedIcon->SetActive(false);

  ui::Image* discount = RoundImage(root, "discountBadgeGO", Color{255, 112, 67, 255}, 56);
  Offset(discount, {-70, -140});
  card->discountBadgeGO = &discount->gameObject();
  card->discountBadgeImage = discount;
  card->discountBadgeGO->SetActive(false);

  engine::GameObject* particles = ui::CreateUiObject(root, "upgradeParticles", {40, 40});
  card->upgradeParticles = particles->AddComponent<engine::anim::ParticleEffect>();
  card->upgradeParticles->color = kPipOn;
  // Each index gives its own seed, 300 for the first card and 304 for the fifth, so cards do not
  // share one particle pattern.
  card->upgradeParticles->seed = 300 + uint64_t(index);
  // Stays off until BuildingCard::ParticlesRoutine switches it on for a burst.
  particles->SetActive(false);
  return card;
}

// Hangs the completion panel under the given parent with fixed texts. The button gets no action
// here; only its pointer is handed to the panel.
FullUpgradedCity* BuildCompletionPanel(engine::Scene& scene, engine::GameObject* parent) {
  auto* panel = scene.CreateGameObject("FullUpgradedCity", &parent->transform())
                    ->AddComponent<FullUpgradedCity>();
  panel->PanelId = "FullUpgradedCity";
  PanelFrame frame = BuildPanelFrame(*panel, {880, 620});
  Offset(CenteredLabel(frame.card, "Title", "شهر کامل شد!", 60, {760, 100}), {0, -170});
  Offset(CenteredLabel(frame.card, "Description",
                       "همه‌ی بناهای این شهر ساخته شد.", 40, {760, 90}),
         {0, -50});
  panel->goBtn = ui::CreateButton(frame.card, "goBtn", "شهر بعدی", {420, 130});
  Offset(panel->goBtn, {0, 170});
  return panel;
}

}  // namespace

BuildManager* BuildCityBuildScene(engine::Scene& scene, const ProcessServices& process) {
  engine::GameObject* managerObject = scene.CreateGameObject("BuildManager");
  auto* manager = managerObject->AddComponent<BuildManager>();
  // Without a device service the manager keeps its default of 4096 MB.
  if (process.device) manager->systemMemoryMb = process.device->SystemMemoryMB();

  engine::GameObject* view = scene.CreateGameObject("BuildView", &managerObject->transform());
  view->AddComponent<ui::RectTransform>()->Stretch();
  view->AddComponent<ui::Canvas>()->sortOrder = kBuildViewSortOrder;
  manager->buildingPanel = view;
  // The city, moved and scaled by the camera rig.
  manager->buildingParent = ui::CreateUiObject(view, "buildingParent", {0, 0});
  manager->buildingParent->GetComponent<ui::RectTransform>()->Stretch();

  ui::Image* header = ui::CreatePanel(view, "Header", {1040, 150}, kHeader, 32);
  header->raycastTarget = false;
  Place(&header->gameObject(), {540, 310});
  manager->cityName = CenteredLabel(&header->gameObject(), "cityName", "", 56, {600, 70});
  Offset(manager->cityName, {60, -28});
  manager->totalUpgradeCount =
      CenteredLabel(&header->gameObject(), "totalUpgradeCount", "", 40, {400, 56});
  Offset(manager->totalUpgradeCount, {60, 36});
  manager->backToBoardButton =
      ui::CreateButton(&header->gameObject(), "backToBoardButton", "بازگشت", {230, 110}, kBack);
  Offset(manager->backToBoardButton, {-385, 0});

  manager->BottomClosePanel = ui::CreateUiObject(view, "BottomClosePanel", {0, 0});
  // Filling the canvas lets the background and the cards below be placed in canvas points.
  manager->BottomClosePanel->GetComponent<ui::RectTransform>()->Stretch();
  manager->BottomClosePanel->AddComponent<ui::CanvasGroup>();
  manager->BottomClosePanelAnimator =
      manager->BottomClosePanel->AddComponent<engine::anim::Animator>();
  manager->BottomClosePanelAnimator->SetController("BuildBottomPanel");
  ui::Image* bottom =
      ui::CreatePanel(manager->BottomClosePanel, "BottomBackground", {1080, 420}, kBottom, 40);
  // Only the cards on the panel should take taps, so the background is left out of hit tests, as
  // the header is.
  bottom->raycastTarget = false;
  Place(&bottom->gameObject(), {540, 1700});
  manager->buildingCardParent = ui::CreateUiObject(manager->BottomClosePanel, "buildingCardParent");
  manager->buildingCardParent->GetComponent<ui::RectTransform>()->Stretch();
  engine::GameObject* cards = manager->buildingCardParent;
  for (int i = 0; i < kCardsShown; ++i) manager->createdCards.push_back(BuildCard(cards, i));
  // Captures the card parent by value, as the lambda outlives this function. Unlike the loop above
  // it does not add the card to createdCards; that is left to the caller.
  manager->cardTemplate = [cards](int index) { return BuildCard(cards, index); };

  auto anchor = [view](const char* name, Vector2 at) {
    engine::GameObject* node = ui::CreateUiObject(view, name, {10, 10});
    Place(node, at);
    return &node->transform();
  };
  manager->TutorialBoxPos = anchor("TutorialBoxPos", {540, 1200});
  // The same point as the centre of the first card: x 964 in the row at 1690. Move both together.
  manager->TutorialHandPos = anchor("TutorialHandPos", {964, 1690});
  // The centre of the back button: the header's x 540 less 385 gives 155, at the header's y 310.
  // It must follow any change to either.
  manager->TutorialHandPosClose = anchor("TutorialHandPosClose", {155, 310});

  // Parented to the manager's object and not to the view, so switching the view off does not take
  // the completion panel with it.
  manager->fullUpgradedCity = BuildCompletionPanel(scene, managerObject);
  return manager;
}

}  // namespace game

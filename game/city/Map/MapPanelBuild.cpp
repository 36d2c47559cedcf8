/*
 * Assembles the map panel, a titled card with a scrolling list, a close button and a hidden
 * particle effect, and stores the parts the panel drives on the returned MapPanelScript. City
 * entries are not made here: BuildEntry is handed over as CityPrefab, and each call builds one
 * entry under the parent it gets. An entry's pawn and visit button start hidden.
 */
#include "game/city/Map/MapPanelBuild.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/city/Map/CityOnMapPanelScript.h"
#include "game/city/Map/MapPanelScript.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Pictures/PictureBook.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

constexpr Vector2 kEntrySize{860, 240};
constexpr int kPlaceholders = 2;
constexpr const char* kLockPicture = "hud/lock";

// Sets the position relative to the parent's centre; the widget must have a RectTransform.
// Negative y is up, as with the title at -700.
void Offset(engine::Component* widget, Vector2 fromParentCentre) {
  widget->GetComponent<ui::RectTransform>()->anchoredPosition = fromParentCentre;
}

// Serves as the map's CityPrefab, so the returned root carries the CityOnMapPanelScript with its
// widget pointers filled in.
engine::GameObject* BuildEntry(engine::GameObject* parent) {
  ui::Image* back = ui::CreatePanel(parent, "CityOnMap", kEntrySize, Color{55, 71, 79, 255}, 36);
  back->raycastTarget = false;
  SetSpriteKey(back, "map/entry");
  engine::GameObject* root = &back->gameObject();
  auto* entry = root->AddComponent<CityOnMapPanelScript>();
  entry->CitySpriteActive = ui::CreateImage(root, "CitySpriteActive", Color::White(), {190, 190});
  entry->CitySpriteActive->sprite = ui::CircleSprite(96);
  entry->CitySpriteActive->raycastTarget = false;
  Offset(entry->CitySpriteActive, {300, 0});
  entry->CityImageAnimator = root->AddComponent<engine::anim::Animator>();
  entry->CityImageAnimator->SetController("CityOnMapImage");
  // A child of the active picture with the same size and round shape, so it covers that picture
  // exactly and hiding it alone reveals the city.
  entry->CitySpriteDeActive =
      ui::CreateImage(&entry->CitySpriteActive->gameObject(), "CitySpriteDeActive",
                      Color{40, 40, 40, 200}, {190, 190});
  entry->CitySpriteDeActive->sprite = ui::CircleSprite(96);
  entry->CitySpriteDeActive->raycastTarget = false;
  entry->CityNameTxt = CenteredLabel(root, "CityNameTxt", "", 48, {420, 80});
  Offset(entry->CityNameTxt, {0, -40});

  // Attached to the root and not to the overlay, because UnLockCity hides the overlay while the
  // lock still plays its clip. It shares the icon's offset of 300, so it lies over the picture.
  engine::GameObject* lock = ui::CreateUiObject(root, "lockIcon", {90, 90});
  Offset(lock->GetComponent<ui::RectTransform>(), {300, 0});
  entry->lockIcon = lock->AddComponent<engine::anim::SkeletonAnimation>();
  entry->lockIcon->SetSkeleton("MapLock");
  entry->lockIcon->raycastTarget = false;
  // The padlock's picture from the atlas; a gold block where it is missing.
  if (const Picture padlock = PictureBook::Shared().Resolve(kLockPicture); padlock.sprite)
    entry->lockIcon->sprite = *padlock.sprite;
  else
    entry->lockIcon->color = Color{255, 202, 40, 255};

  // Mirrors the icon at -300, on the other side of the entry. The walk's animator sits on this
  // object, with the pawn's picture as its child.
  entry->Pawn = ui::CreateUiObject(root, "Pawn", {90, 90});
  Offset(entry->Pawn->GetComponent<ui::RectTransform>(), {-300, 0});
  entry->TileAnimation = entry->Pawn->AddComponent<engine::anim::Animator>();
  entry->TileAnimation->SetController("CityOnMapTile");
  entry->pawnImage = ui::CreateImage(entry->Pawn, "pawnImage", Color{255, 213, 79, 255}, {80, 80});
  entry->pawnImage->sprite = ui::CircleSprite(96);
  entry->pawnImage->raycastTarget = false;
  entry->Pawn->SetActive(false);

  entry->VisitBtn = ui::CreateButton(root, "VisitBtn", "بازدید", {230, 90});
  Offset(entry->VisitBtn, {0, 60});
  // SetVisitBtn shows it once there is an action to run.
  entry->VisitBtn->gameObject().SetActive(false);
  return root;
}

}  // namespace

MapPanelScript* BuildMapPanel(engine::Scene& scene, engine::GameObject* panelsParent) {
  auto* map =
      scene.CreateGameObject("MapPanelScript", panelsParent ? &panelsParent->transform() : nullptr)
          ->AddComponent<MapPanelScript>();
  map->PanelId = "Map";
  PanelFrame frame = BuildPanelFrame(*map, {960, 1560});
  Offset(CenteredLabel(frame.card, "Title", "نقشه‌ی شهرها", 56, {700, 90}), {0, -700});
  // The view is 1260 high and centred at 20, so it spans -610 to 650: below the close button's
  // holder, which ends at -635, and inside the card's half height of 780.
  map->scrollRect = ui::CreateScrollView(frame.card, "scrollRect", {900, 1260}, true, 24);
  Offset(map->scrollRect, {0, 20});
  map->content = map->scrollRect->content;
  // The cities to come.
  for (int i = 0; i < kPlaceholders; ++i) {
    // Added while the list is still empty, so code that adds cities later must place them before
    // these two if they are to stay last.
    ui::Image* soon = ui::CreatePanel(&map->content->gameObject(), "FutureCity", kEntrySize,
                                      Color{69, 90, 100, 255}, 36);
    soon->raycastTarget = false;
    SetSpriteKey(soon, "map/soon");
    CenteredLabel(&soon->gameObject(), "Soon", "به زودی", 44, {500, 80});
  }
  map->CityPrefab = BuildEntry;

  map->CloseBtnPanel = ui::CreateUiObject(frame.card, "CloseBtnPanel", {130, 130});
  Offset(map->CloseBtnPanel->GetComponent<ui::RectTransform>(), {400, -700});
  ui::Button* close =
      ui::CreateButton(map->CloseBtnPanel, "ButtonClose", "×", {110, 110}, Color{198, 40, 40, 255});
  close->onClick.AddListener([map] { map->ClickOnCloseBtn(); });

  engine::GameObject* particles =
      ui::CreateUiObject(frame.card, "particlesUnlockNewCity", {40, 40});
  map->particlesUnlockNewCity = particles->AddComponent<engine::anim::ParticleEffect>();
  map->particlesUnlockNewCity->color = Color{255, 235, 59, 255};
  map->particlesUnlockNewCity->loop = true;
  map->particlesUnlockNewCity->emissionRate = 30;
  particles->SetActive(false);

  // The icons of the first cities ship with the game.
  for (const char* city : {"Tehran", "Isfahan", "Shiraz", "Tabriz"}) {
    // Both looks of each city are listed: Tehran gives Tehran_Active and Tehran_DeActive.
    map->defaultCityIcons.insert(std::string(city) + "_Active");
    map->defaultCityIcons.insert(std::string(city) + "_DeActive");
  }
  return map;
}

}  // namespace game

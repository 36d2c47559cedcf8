#include "game/events/Album/AlbumViewBuild.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/events/Album/AlbumViewWelcome.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

AlbumViewWelcome* BuildAlbumViewWelcome(engine::Scene& scene, engine::GameObject* panels) {
  auto* view = scene.CreateGameObject("AlbumViewWelcome", panels ? &panels->transform() : nullptr)
                   ->AddComponent<AlbumViewWelcome>();
  view->PanelId = "AlbumWelcome";
  PanelFrame frame = BuildPanelFrame(*view, {860, 1000});
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", "آلبوم جدید", 60, {760, 90}), {0, -410});
  view->albumWelcomeSprite =
      ui::CreatePanel(frame.card, "albumWelcomeSprite", {760, 480}, Color{92, 107, 192, 255}, 28);
  view->albumWelcomeSprite->raycastTarget = false;
  ui::OffsetFromParent(view->albumWelcomeSprite, {0, -90});
  view->albumLogoType =
      ui::CreatePanel(frame.card, "albumLogoType", {420, 110}, Color{255, 202, 40, 255}, 28);
  view->albumLogoType->raycastTarget = false;
  ui::OffsetFromParent(view->albumLogoType, {0, -250});
  view->albumNameText =
      CenteredLabel(&view->albumLogoType->gameObject(), "albumNameText", "", 48, {400, 100});
  view->durationText = CenteredLabel(frame.card, "durationText", "", 42, {760, 70});
  ui::OffsetFromParent(view->durationText, {0, 220});
  view->BtnOk = ui::CreateButton(frame.card, "BtnOk", "باشه", {360, 120}, Color{46, 125, 50, 255});
  ui::OffsetFromParent(view->BtnOk, {0, 390});
  return view;
}

}  // namespace game

/*
 * Builds the cash-grab panel in code and connects its parts to the fields that CashGrabGamePlay
 * works with. The parts are created in drawing order on one card: the note area first, then the
 * amounts, the character, the texts and buttons, and the result and claim panels. The parts that
 * belong to later steps start hidden, and the game shows them as it reaches those steps.
 */
#include "game/events/CashGrab/CashGrabGamePlayBuild.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/events/CashGrab/CashGrabGamePlay.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

CashGrabGamePlay* BuildCashGrabGamePlay(engine::Scene& scene, engine::GameObject* panels) {
  auto* game = scene.CreateGameObject("CashGrabGamePlay", panels ? &panels->transform() : nullptr)
                   ->AddComponent<CashGrabGamePlay>();
  game->PanelId = "CashGrabGamePlay";
  PanelFrame frame = BuildPanelFrame(*game, {1000, 1700});
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", "باران پول", 64, {900, 100}), {0, -760});
  // SpawnNote reads this size for the speed of the notes: 1000 by 1500 gives a factor of exactly
  // 1, so another shape makes them faster or slower.
  game->cashParentTransform = ui::CreateUiObject(frame.card, "CashArea", {1000, 1500});
  ui::OffsetFromParent(game->cashParentTransform, {0, 60});
  // Same size and offset as the note area, because ShowTapAmount copies a note's anchors and
  // position to a label in this layer. Change both together, or the amounts appear beside their
  // notes.
  game->amountLayer = ui::CreateUiObject(frame.card, "TapAmounts", {1000, 1500});
  ui::OffsetFromParent(game->amountLayer, {0, 60});
  ui::Image* character = ui::CreateImage(frame.card, "Character", Color::White(), {280, 280});
  // The character stands over the note area, so it must not catch taps meant for the notes behind
  // it.
  character->raycastTarget = false;
  SetSpriteKey(character, "events/cash_grab_character");
  ui::OffsetFromParent(character, {0, -380});
  game->character = &character->gameObject();
  game->descriptionText = CenteredLabel(
      frame.card, "Description",
      "اسکناس‌ها را تا به زمین نرسیده‌اند بگیر", 40, {900, 90});
  ui::OffsetFromParent(game->descriptionText, {0, -620});
  game->tabToGrabButton = ui::CreateButton(frame.card, "TapToGrabButton", "بزن بریم", {420, 140},
                                           Color{46, 125, 50, 255});
  ui::OffsetFromParent(game->tabToGrabButton, {0, 0});

  ui::Image* result =
      ui::CreatePanel(frame.card, "ResultDisplay", {700, 300}, Color{38, 50, 56, 235}, 40);
  result->raycastTarget = false;
  ui::OffsetFromParent(result, {0, -120});
  game->resultDisplay = &result->gameObject();
  game->rewardWonText = CenteredLabel(game->resultDisplay, "RewardWonText", "", 72, {660, 120},
                                      Color{255, 213, 79, 255});
  ui::OffsetFromParent(game->rewardWonText, {0, -50});
  game->multiPlierText = CenteredLabel(game->resultDisplay, "MultiplierText", "", 52, {300, 80});
  ui::OffsetFromParent(game->multiPlierText, {0, 80});

  ui::Image* bottom =
      ui::CreatePanel(frame.card, "BotPanel", {900, 220}, Color{55, 71, 79, 240}, 40);
  bottom->raycastTarget = false;
  ui::OffsetFromParent(bottom, {0, 700});
  game->botPanel = &bottom->gameObject();
  game->claimButton = ui::CreateButton(game->botPanel, "ClaimButton", "دریافت", {420, 140},
                                       Color{46, 125, 50, 255});
  // The index is the note's colour number, so the order must match the entries of cashTypeData. A
  // seventh colour would get SpawnNote's fallback green until it is added here.
  game->noteColors = {Color{158, 158, 158, 255}, Color{240, 98, 146, 255},
                      Color{66, 165, 245, 255},  Color{102, 187, 106, 255},
                      Color{171, 71, 188, 255},  Color{255, 202, 40, 255}};
  // InstantiateItem hides these three again for each game; here it keeps them hidden before the
  // first one.
  game->resultDisplay->SetActive(false);
  game->botPanel->SetActive(false);
  game->tabToGrabButton->gameObject().SetActive(false);
  return game;
}

}  // namespace game

/*
 * Lays out the rent panel from top to bottom on one card and stores each changing widget in the
 * RentManager, which is returned. Fixed texts such as the title and the level names are written
 * here, while the rival, the rents and the reward start blank. The rows are made in house-level
 * order, and rentValueText keeps that order. The collect button passes its click back to the
 * manager.
 */
#include "game/board/UI/RentPanelBuild.h"

#include <array>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/board/TileAction/RentManager.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

namespace {
// The position is the level: 0 has no house, 1 to 4 count the houses and 5 is the hotel. The row
// loop takes its length from this array, so an added name also adds a row and a value text.
constexpr std::array<const char*, 6> kLevelNames = {"بدون خانه", "یک خانه",   "دو خانه",
                                                    "سه خانه",   "چهار خانه", "هتل"};
constexpr Color kHeader{255, 202, 40, 255};
constexpr Color kRow{55, 71, 79, 255};
}  // namespace

RentManager* BuildRentManager(engine::Scene& scene, engine::Transform* parent) {
  auto* rent = scene.CreateGameObject("RentManager", parent)->AddComponent<RentManager>();
  rent->PanelId = "Rent";
  PanelFrame frame = BuildPanelFrame(*rent, {900, 1280}, false);
  engine::GameObject* card = frame.card;

  rent->rentPanelTopImage = ui::CreatePanel(card, "rentPanelTopImage", {900, 130}, kHeader, 32);
  // The header is decoration, so it is kept from taking the pointer; the rows below are treated
  // the same way.
  rent->rentPanelTopImage->raycastTarget = false;
  ui::OffsetFromParent(rent->rentPanelTopImage, {0, -575});
  ui::OffsetFromParent(CenteredLabel(card, "Title", "اجاره", 56, {600, 90}), {0, -575});
  // The order sets the index of each sprite name: on an empty list "rent/top_Brown" becomes 0 and
  // "rent/top_DarkBlue" becomes 7. Code that picks by index depends on it.
  for (const char* colour :
       {"Brown", "LightBlue", "Pink", "Orange", "Red", "Yellow", "Green", "DarkBlue"})
    rent->rentPanelTopSprites.push_back(std::string("rent/top_") + colour);

  rent->rentFrenzyIcon =
      &CenteredLabel(card, "rentFrenzyIcon", "جنون اجاره", 30, {260, 50}, Color{255, 138, 101, 255})
           ->gameObject();
  ui::OffsetFromParent(rent->rentFrenzyIcon, {-300, -470});
  // The badge is built hidden, so the panel looks ordinary until something switches it on.
  rent->rentFrenzyIcon->SetActive(false);

  rent->rivalImage = RoundImage(card, "rivalImage", Color::White(), 170);
  ui::OffsetFromParent(rent->rivalImage, {0, -370});
  rent->rivalName = CenteredLabel(card, "rivalName", "", 44, {700, 70});
  ui::OffsetFromParent(rent->rivalName, {0, -240});

  for (std::size_t i = 0; i < kLevelNames.size(); ++i) {
    // Rows are 62 high at a step of 72, which leaves gaps of 10; the first is at -150 and the
    // sixth at -150 + 72 * 5 = 210, above the reward at 330.
    const float y = -150.0f + 72.0f * float(i);
    ui::Image* row = ui::CreatePanel(card, "RentRow" + std::to_string(i), {760, 62}, kRow, 20);
    row->raycastTarget = false;
    ui::OffsetFromParent(row, {0, y});
    // The level name takes the right half of the row and the value the left: 340 wide around 190
    // spans 20 to 360, inside the half width of 380.
    ui::OffsetFromParent(CenteredLabel(&row->gameObject(), "Level", kLevelNames[i], 32, {340, 56}),
                         {190, 0});
    ui::Text* value = CenteredLabel(&row->gameObject(), "rentValueText", "", 32, {340, 56});
    ui::OffsetFromParent(value, {-190, 0});
    rent->rentValueText.push_back(value);
  }

  rent->rentRewardText =
      CenteredLabel(card, "rentRewardText", "", 64, {520, 100}, Color{255, 213, 79, 255});
  ui::OffsetFromParent(rent->rentRewardText, {60, 330});
  rent->multiPlierImage = RoundImage(card, "multiPlierImage", Color{46, 125, 50, 255}, 110);
  ui::OffsetFromParent(rent->multiPlierImage, {-310, 330});
  // The text is a child of the round image, so it moves and hides together with it.
  rent->rewardMulti =
      CenteredLabel(&rent->multiPlierImage->gameObject(), "rewardMulti", "", 44, {100, 70});

  ui::Button* collect = ui::CreateButton(card, "RentCollectBtn", "دریافت اجاره", {480, 130});
  ui::OffsetFromParent(collect, {0, 500});
  collect->onClick.AddListener([rent] { rent->ClickOnRentPanel(); });
  return rent;
}

}  // namespace game

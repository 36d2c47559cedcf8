/*
 * Assembles the wheel's object tree and hands ColorWheelPanelView the pointers, colours, sprite
 * names and speed curve it works with. Slot makes one prize disc with four hidden faces built by
 * Face; BuildColorWheelPanelView sets ten of them round the centre disc, adds the marker and the
 * bottom strip, and links the spin button to the view. Prizes and opening are left to the view's
 * SetPanel. Offsets grow downwards in y, so negative values lie above the centre.
 */
#include "game/board/ColorSet/ColorWheelPanelViewBuild.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/board/ColorSet/ColorWheelItem.h"
#include "game/board/ColorSet/ColorWheelPanelView.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// Neighbouring slot centres are 2 x 330 x sin(18 degrees) = 204 apart, so discs of 170 leave a gap
// of about 34. A larger diameter or a smaller radius eats into it.
constexpr float kRadius = 330;
constexpr float kSlotDiameter = 170;
constexpr Color kPointer{244, 67, 54, 255};

// A face of a slot: an object with a label, hidden until chosen.
engine::GameObject* Face(engine::GameObject* slot, const char* name, const std::string& caption,
                         ui::Text** amount) {
  engine::GameObject* face = ui::CreateUiObject(slot, name, {kSlotDiameter, kSlotDiameter});
  // Faces without an amount pass null and keep their caption in the middle; otherwise it moves
  // down by 26 to make room for the number.
  if (amount) {
    *amount = CenteredLabel(face, "Amount", "", 36, {150, 50});
    ui::OffsetFromParent(*amount, {0, -18});
  }
  ui::OffsetFromParent(CenteredLabel(face, "Caption", caption, 26, {150, 40}),
                       {0, amount ? 26.0f : 0.0f});
  face->SetActive(false);
  return face;
}

ColorWheelItem* Slot(engine::GameObject* wheel, int index) {
  ui::Image* background =
      RoundImage(wheel, "Slot" + std::to_string(index), Color{55, 71, 79, 255}, kSlotDiameter);
  // Slot i stands under the pointer (at the top) when the wheel is at -36 x i.
  const double angle = double(index) * 36.0 * std::numbers::pi / 180.0;
  // Index 0 lands at (0, -330), the top, and index 1 at about (194, -267), so the slots run
  // clockwise. The 36 degrees must agree with kSlotAngle, or the wheel would stop with the wrong
  // slot at the top.
  ui::OffsetFromParent(background,
                       {float(kRadius * std::sin(angle)), float(-kRadius * std::cos(angle))});
  auto* item = background->gameObject().AddComponent<ColorWheelItem>();
  item->background = background;
  item->moneyReward =
      Face(&background->gameObject(), "MoneyReward", "تومان", &item->moneyRewardText);
  item->diceReward = Face(&background->gameObject(), "DiceReward", "تاس", &item->diceRewardText);
  item->albumReward = Face(&background->gameObject(), "AlbumReward", "بسته آلبوم", nullptr);
  item->chestReward = Face(&background->gameObject(), "ChestReward", "صندوق", nullptr);
  return item;
}

}  // namespace

ColorWheelPanelView* BuildColorWheelPanelView(engine::Scene& scene, engine::Transform* parent) {
  auto* view =
      scene.CreateGameObject("ColorWheelPanelView", parent)->AddComponent<ColorWheelPanelView>();
  view->PanelId = "ColorWheel";
  view->Behavior = PanelBehavior::StayOpen;
  PanelFrame frame = BuildPanelFrame(*view, {1000, 1400});
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", "گردونه رنگ", 60, {900, 90}), {0, -620});

  engine::GameObject* wheel = ui::CreateUiObject(frame.card, "RoundCircle", {800, 800});
  ui::OffsetFromParent(wheel, {0, -120});
  view->wheelColorImage = RoundImage(wheel, "WheelColor", Color::White(), 380);
  view->rollsLeftText = CenteredLabel(&view->wheelColorImage->gameObject(), "RollsLeftText", "", 34,
                                      {340, 60}, Color{33, 33, 33, 255});
  for (int i = 0; i < ColorWheelPanelView::kSlotCount; ++i)
    view->colorWheelItems[std::size_t(i)] = Slot(wheel, i);
  ui::Image* pointer = ui::CreateImage(wheel, "Marker", kPointer, {40, 70});
  pointer->raycastTarget = false;
  ui::OffsetFromParent(pointer, {0, -kRadius - 120});

  // The button and the bar both hang under this strip, so the view hides and shows them together
  // through bottomPanel.
  ui::Image* strip =
      ui::CreatePanel(frame.card, "BottomPanel", {900, 260}, Color{55, 71, 79, 255}, 30);
  strip->raycastTarget = false;
  ui::OffsetFromParent(strip, {0, 540});
  view->bottomPanel = &strip->gameObject();
  view->rollButton = ui::CreateButton(view->bottomPanel, "ColorWheelSpinBtn", "بچرخون", {420, 140});
  ui::OffsetFromParent(view->rollButton, {0, -30});
  // Goes through ClickOnButton, not RotateWheel, so that a press respects spinPressable and ends a
  // running countdown.
  view->rollButton->onClick.AddListener([view] { view->ClickOnButton(); });
  view->autoCollectFillImage =
      ui::CreateProgressBar(view->bottomPanel, "AutoCollectFill", {600, 30});
  ui::OffsetFromParent(view->autoCollectFillImage, {0, 90});

  // Indexed by the value of TileColor, so the order matters; a value past the last entry leaves
  // the centre's colour as it was.
  view->wheelColor = {Color{141, 110, 99, 255},  Color{129, 212, 250, 255},
                      Color{240, 98, 146, 255},  Color{255, 167, 38, 255},
                      Color{239, 83, 80, 255},   Color{255, 238, 88, 255},
                      Color{102, 187, 106, 255}, Color{57, 73, 171, 255}};
  // Indexed by albumType; SetPanel uses an empty sprite name for a value past the end.
  view->albumSprites = {"album/pack_basic", "album/pack_standard", "album/pack_pro",
                        "album/pack_golden"};
  // Fast soon after the start, then steady.
  view->roundCurve.AddKey(0, 0.3f);
  view->roundCurve.AddKey(0.2f, 1);
  // The last key also sets the speed at which the stop begins: 0.6 x 1080 = 648 degrees a second
  // at the default rotationMaxSpeed. With 0 here the view would skip the slowing down and jump to
  // the slot.
  view->roundCurve.AddKey(1, 0.6f);
  return view;
}

}  // namespace game

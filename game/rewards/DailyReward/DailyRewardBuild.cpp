/*
 * Builds the whole daily reward panel in code and wires its widgets into the components that drive
 * it. BuildDailyRewardPanel creates the script component and the panel frame, then fills the card
 * with day slots, the monthly bar, the gift row and the two buttons, storing each view the script
 * needs in its public fields. BuildDay makes one slot and its DayModel. Amounts, states and claim
 * listeners are left blank here; the script fills them in when it prepares the reward.
 */
#include "game/rewards/DailyReward/DailyRewardBuild.h"

#include <string>

#include <tuple>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/rewards/DailyReward/DailyRewardScript.h"
#include "game/rewards/DailyReward/DayModel.h"
#include "game/rewards/DailyReward/MonthlyRewardModel.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace {

namespace ui = engine::ui;

// Sizes kDayNames as well, so a change here needs a matching list of names and room in BuildDay's
// two-row layout.
constexpr int kDays = 7;
constexpr int kMilestoneRows = 6;
constexpr engine::Vector2 kDaySize{220, 260};
constexpr engine::Color kTrack{55, 71, 79, 255};
constexpr engine::Color kFill{255, 179, 0, 255};
constexpr engine::Color kButton{67, 160, 71, 255};
constexpr engine::Color kGift{121, 85, 72, 255};

// The Persian day names of the slots.
const char* kDayNames[kDays] = {"روز ۱", "روز ۲", "روز ۳", "روز ۴", "روز ۵", "روز ۶", "روز ۷"};

// Makes slot d, counted from 0, and returns its model, which sits on the button's own object. The
// claim listener is not added here, since DayModel::Setup installs it for the collectable day.
DayModel* BuildDay(engine::GameObject* card, int d) {
  ui::Button* slot = ui::CreateButton(card, "DailyRewardDay" + std::to_string(d), "", kDaySize,
                                      {84, 110, 122, 255});
  // Slots run right to left: days 0 to 3 in the upper row at x 345, 115, -115 and -345, days 4 to
  // 6 in the lower row at 230, 0 and -230.
  const float x = d < 4 ? 345.0f - 230.0f * float(d) : 230.0f - 230.0f * float(d - 4);
  const float y = d < 4 ? 420.0f : 140.0f;
  PlaceAbove(slot, {x, y});
  engine::GameObject* root = &slot->gameObject();
  auto* model = root->AddComponent<DayModel>();
  model->btnClaim = slot;
  model->dayBackground = root->GetComponent<ui::Image>();
  model->dayNameTxt = CenteredLabel(root, "DayName", kDayNames[d], 30, {200, 40});
  PlaceAbove(model->dayNameTxt, {0, 100});
  // Makes one reward line and returns its holder and its label. The label is a child of the
  // holder, so hiding the holder hides the text too.
  auto line = [&](const char* name, float y) {
    engine::GameObject* icon = ui::CreateUiObject(root, name, {200, 40});
    PlaceAbove(icon, {0, y});
    ui::Text* text = CenteredLabel(icon, "Text", "", 26, {200, 40});
    return std::pair{icon, text};
  };
  std::tie(model->moneyRewardIcon, model->moneyAmountTxt) = line("Money", 50);
  std::tie(model->diceRewardIcon, model->diceAmountTxt) = line("Dice", 5);
  std::tie(model->albumRewardIcon, model->albumTxt) = line("Album", -40);
  std::tie(model->pawnParent, model->pawnTxt) = line("Pawn", -85);
  // Child of the pawn line, so it disappears with that line on days without a pawn.
  model->pawnInfoButton = ui::CreateButton(
      model->pawnParent, "DailyRewardPawnInfo" + std::to_string(d), "؟", {44, 40}, kGift);
  PlaceAbove(model->pawnInfoButton, {-78, 0});
  // The raw model pointer is captured; the button lives below the model's own object.
  model->pawnInfoButton->onClick.AddListener([model] { model->OpenPanelPawnInfo(); });
  model->tikIcon = &CenteredLabel(root, "Tick", "دریافت شد", 32, {200, 80})->gameObject();
  model->tikIcon->SetActive(false);
  model->light =
      &ui::CreateImage(root, "Light", {255, 255, 255, 40}, {kDaySize.x, 8})->gameObject();
  // Half the slot height less half the strip's 8 units: -130 + 4 = -126, which keeps the strip
  // flush with the slot's edge.
  PlaceAbove(model->light, {0, -kDaySize.y / 2 + 4});
  return model;
}

}  // namespace

DailyRewardScript* BuildDailyRewardPanel(engine::Scene& scene, engine::GameObject* panels) {
  // The build runs between this call and EndLifecycleBatch. The script component is added well
  // before its views are assigned, yet its Start reads the close button and the day slots.
  scene.engine().BeginLifecycleBatch();
  engine::GameObject* root =
      scene.CreateGameObject("DailyRewardScript", panels ? &panels->transform() : nullptr);
  auto* panel = root->AddComponent<DailyRewardScript>();
  panel->PanelId = "DailyRewardPanel";
  PanelFrame frame = BuildPanelFrame(*panel, {980, 1500});
  engine::GameObject* card = frame.card;
  ui::Text* title = CenteredLabel(card, "Title", "جایزه روزانه", 52, {900, 80});
  PlaceAbove(title, {0, 660});
  for (int d = 0; d < kDays; ++d) panel->dayModels.push_back(BuildDay(card, d));

  ui::Text* monthly = CenteredLabel(card, "MonthlyTitle", "امتیاز ماهانه", 40, {900, 60});
  PlaceAbove(monthly, {0, -50});
  ui::Image* track = ui::CreateImage(card, "MonthlyProgressBar", kTrack, {860, 30});
  PlaceAbove(track, {0, -120});
  ui::Image* fill =
      ui::CreateImage(&track->gameObject(), "MonthlyProgressBarFill", kFill, {860, 30});
  fill->type = engine::SpriteMode::Filled;
  // The bar grows from the right, the same direction as the day slots and the gifts.
  fill->fillOrigin = engine::FillOrigin::Right;
  fill->fillAmount = 0;
  panel->monthlyProgressBarFill = fill;
  panel->hatIcon = &RoundImage(card, "HatIcon", kFill, 56)->gameObject();
  PlaceAbove(panel->hatIcon, {450, -120});
  panel->monthlyToken = &RoundImage(card, "MonthlyToken", kFill, 56)->gameObject();
  // Stays hidden until TokenFlightIE moves it from the claimed slot to the hat icon.
  panel->monthlyToken->SetActive(false);

  for (int k = 0; k < kMilestoneRows; ++k) {
    ui::Button* gift =
        ui::CreateButton(card, "DailyRewardGift" + std::to_string(k), "", {140, 220}, kGift);
    // Gifts also run right to left, from x 375 for k = 0 to -375 for k = 5. Gifts beyond the
    // table's milestones are hidden by RefreshMilestones.
    PlaceAbove(gift, {375.0f - 150.0f * float(k), -300});
    engine::GameObject* g = &gift->gameObject();
    auto* model = g->AddComponent<MonthlyRewardModel>();
    model->giftBtn = gift;
    model->tokenAmount = CenteredLabel(g, "Points", "", 28, {130, 40});
    PlaceAbove(model->tokenAmount, {0, 80});
    model->infoBox = ui::CreateUiObject(g, "InfoBox", {140, 120});
    PlaceAbove(model->infoBox, {0, -20});
    model->diceTxt = CenteredLabel(model->infoBox, "Dice", "", 24, {130, 40});
    PlaceAbove(model->diceTxt, {0, 20});
    model->cashTxt = CenteredLabel(model->infoBox, "Cash", "", 24, {130, 40});
    PlaceAbove(model->cashTxt, {0, -25});
    panel->monthlyRewardModels.push_back(model);
  }

  panel->claimButton = ui::CreateButton(card, "DailyRewardClaimBtn", "دریافت", {420, 120}, kButton);
  PlaceAbove(panel->claimButton, {0, -620});
  panel->claimButtonBg = &panel->claimButton->gameObject();
  panel->closeButton = ui::CreateButton(card, "DailyRewardCloseBtn", "بستن", {420, 120});
  // Same place as the claim button on purpose: OpenPanel shows only one of the two.
  PlaceAbove(panel->closeButton, {0, -620});
  scene.engine().EndLifecycleBatch();
  return panel;
}

}  // namespace game

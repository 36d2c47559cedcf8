/*
 * Runs a series of colour wheels, one for each entry of `colors`, the current one first.
 * GetWheelReward draws a prize, saves it and shows the wheel. When the wheel stops, the step built
 * by AfterStop removes the colour and passes the prize to the reward panel; SetupNextWheel then
 * draws for the next colour, or closes the panel and lets the dice go on. The current draw lives
 * in rewards, rewardIndex and isChest until the next one replaces it. Start picks up a series left
 * in the saved record.
 */
#include "game/board/ColorSet/ColorWheelController.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/board/ColorSet/ColorWheelPanelView.h"
#include "game/board/TileAction/TileCash.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/EnumTraits.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/PendingRewardList.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "platform/json/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

// The wheels owed: the colours still to spin (the current one first) and,
// once it is drawn, the current wheel's prize.
struct PendingWheel {
  std::vector<int> Colors;
  bool ContinueRollDice = true;
  bool Drawn = false;
  int RewardIndex = 0;
  bool IsChest = false;
  std::vector<PendingRewardItem> Items;
};
PLATFORM_JSON_RECORD(PendingWheel, Colors, ContinueRollDice, Drawn, RewardIndex, IsChest, Items)

std::optional<PendingWheel> ReadWheel() {
  DataManager* data = DataManager::Instance();
  if (!data || !data->Prefs().HasKey(ColorWheelController::kPendingWheelKey)) return std::nullopt;
  const std::string text = data->Prefs().GetString(ColorWheelController::kPendingWheelKey, "");
  std::string error;
  auto wheel = platform::json::Parse<PendingWheel>(text, &error);
  const auto validColor = [](int c) { return c >= 0 && c < int(kAllTileColors.size()); };
  // ResumeOwedWheel casts the colours and takes the first one unchecked, so an empty list or a
  // colour outside the table is refused here.
  if (!wheel || wheel->Colors.empty() ||
      !std::all_of(wheel->Colors.begin(), wheel->Colors.end(), validColor)) {
    engine::Log::Warning("Colour wheel: ", ColorWheelController::kPendingWheelKey,
                         " holds no wheel (\"", text, "\" ", error, "); it is dropped");
    data->Prefs().DeleteKey(ColorWheelController::kPendingWheelKey);
    return std::nullopt;
  }
  return wheel;
}

// Only stages the record. It needs a later commit, which lets callers group it with other changes.
void WriteWheel(const PendingWheel& wheel) {
  if (DataManager* data = DataManager::Instance())
    data->Prefs().SetString(ColorWheelController::kPendingWheelKey, platform::json::ToText(wheel));
}

void Commit() {
  if (DataManager* data = DataManager::Instance()) data->CommitPlayerState();
}

IRewardManager* RewardPanel() {
  return IUiRewardPanel::Current().rewardManager();
}

// A cash slot's prize: its amount, rounded, as a fixed cash reward.
std::shared_ptr<RewardManagerMoney> CashPrize(const config::ColorWheelDataSO::CashItem& item) {
  const uint64_t amount = CurrencyManager::RoundAmount(ToReward(item.cashReward)->GetAmount());
  return std::make_shared<RewardManagerMoney>(
      std::make_shared<CashReward>(amount, config::StoreCashPackage::First, 0.0f));
}

}  // namespace

void ColorWheelController::Start() {
  DataManager* data = DataManager::Instance();
  if (!data || !data->colorWheelDataSO) {
    engine::Log::Error("colorWheelDataSO is not initialized.");
    return;
  }
  // While the model is empty, GetWheelReward skips the wheel and only releases the dice.
  _model.emplace(*data->colorWheelDataSO);
  if (_view) {
    _view->OnOpen = [] {
      GameManager* hub = GameManager::instance();
      if (hub && hub->vevivedivScript) hub->vevivedivScript->SendPlayerSnapshot("ColorWheel/Open");
    };
    _view->OnClose = [] {
      GameManager* hub = GameManager::instance();
      if (hub && hub->vevivedivScript) hub->vevivedivScript->SendPlayerSnapshot("ColorWheel/Close");
    };
  }
  if (ReadWheel()) {
    // Rolling is blocked at once, since the routine takes its own hold only after the end of the
    // frame.
    if (GameManager* hub = GameManager::instance()) hub->canRollAgain = false;
    StartCoroutine(ResumeOwedWheel());
  }
}

std::string ColorWheelController::CityName() const {
  return tilecash::CurrentCityName();
}

// ---- the series of wheels -----------------------------------------------------------------

void ColorWheelController::GetWheelReward(const std::vector<Color>& wheelColors,
                                          bool continueRoll) {
  // Nothing can be drawn, so the saved record is dropped. The caller's hold must still be
  // released, or the board would stay blocked.
  if (wheelColors.empty() || !_model) {
    if (!_model) engine::Log::Error("Colour wheel: no configuration; the wheel is skipped");
    ClearPending();
    Commit();
    if (continueRoll)
      if (GameManager* hub = GameManager::instance()) hub->ContinueRollDice(true);
    return;
  }
  colors = wheelColors;
  continueRollDice = continueRoll;
  running_ = true;
  // The prize is saved and committed before the wheel is shown, so a stop during the spin resumes
  // with this prize and not with a new draw.
  GenerateReward();
  SavePending(true);
  Commit();
  ShowWheel(colors.front(), true);
}

void ColorWheelController::ShowWheel(Color color, bool first) {
  // `colors` still holds the current colour first.
  const int left = int(colors.size()) - 1;
  // The stop step is called directly and, through SetupNextWheel, comes back here for the
  // following colour.
  if (!_view) {
    // Without a panel the prize is handed over at once.
    AfterStop(color)();
    return;
  }
  if (first) {
    _view->SetPanel(color, _model->albumItems(), _model->cashItems(), _model->chestItems(),
                    _model->diceItems(), rewardIndex, left, AfterStop(color));
  } else {
    _view->ChangeTheme(color, rewardIndex, left, AfterStop(color));
    GameManager* hub = GameManager::instance();
    if (hub && hub->autoRoll) _view->AutoCollect();
  }
}

// Builds the step for the wheel's stop without running it. It must run once per wheel, as each run
// removes the first colour.
std::function<void()> ColorWheelController::AfterStop(Color color) {
  return [this, color] {
    SendVevivedivGameplayEvent(color);
    // The colour is spun: the wheels still owed are those after it, and the
    // panel's saved set holds the prize; both go in the panel's commit.
    if (!colors.empty()) colors.erase(colors.begin());
    // With colours 2 and 5, the record now holds only 5 and no prize, so a resume would draw
    // afresh for 5.
    if (colors.empty()) {
      ClearPending();
    } else {
      SavePending(false);
    }
    IRewardManager* panel = RewardPanel();
    // The claim comes first because SetupNextWheel draws again and clears the rewards it reports.
    auto next = [this] {
      ClaimWheelRewardGA();
      SetupNextWheel();
    };
    if (!panel) {
      engine::Log::Error("Colour wheel: no reward panel; the prize of ", TileColorName(color),
                         " cannot be paid");
      // No panel is there to commit the changed record, so it is done here before the series goes
      // on.
      Commit();
      next();
      return;
    }
    panel->GetMultipleRewards(rewards, "ColorSet", std::make_shared<DefaultRewardHeaderConfig>(),
                              next, isChest ? RewardStyle::Chest : RewardStyle::None, true, false,
                              SceneType::Board);
  };
}

void ColorWheelController::SetupNextWheel() {
  if (colors.empty()) {
    running_ = false;
    if (_view) _view->ClosePanel();
    if (continueRollDice)
      if (GameManager* hub = GameManager::instance()) hub->ContinueRollDice(true);
    return;
  }
  GenerateReward();
  SavePending(true);
  Commit();
  ShowWheel(colors.front(), false);
}

// ---- the draw -----------------------------------------------------------------------------

void ColorWheelController::GenerateReward() {
  isChest = false;
  rewards.clear();
  if (!_model) return;
  // One number is compared with a sum that runs on through cash, dice, albums and chests, so a
  // chance is a share of the whole wheel and not of its list. With cash chances 0.2 and 0.3
  // followed by dice at 0.1, a draw of 0.45 takes the second cash slot, where the sum reaches 0.5,
  // and 0.55 takes the dice.
  const float v = engine().random().Value();
  float sum = 0;
  const std::string city = CityName();
  int k = 0;
  for (const auto& item : _model->cashItems()) {
    ++k;
    sum += item.chance;
    if (v <= sum) {
      // The slot comes from the configuration and not from the item's place in its list, as four
      // lists share one wheel.
      rewardIndex = item.inWheelIndex;
      outsideevents::Design("Color Wheel:Cash " + std::to_string(k) + ":" + city);
      rewards.push_back(CashPrize(item));
      return;
    }
  }
  for (const auto& item : _model->diceItems()) {
    sum += item.chance;
    if (v <= sum) {
      rewardIndex = item.inWheelIndex;
      outsideevents::Design("Color Wheel:Dice " + std::to_string(item.diceReward.diceAmount) + ":" +
                            city);
      rewards.push_back(std::make_shared<RewardManagerDice>(ToReward(item.diceReward)));
      return;
    }
  }
  for (const auto& item : _model->albumItems()) {
    sum += item.chance;
    if (v <= sum) {
      rewardIndex = item.inWheelIndex;
      // Types count from 0 and the event name from 1, so type 2 is reported as "3 Star Pack".
      outsideevents::Design("Color Wheel:" + std::to_string(int(item.albumReward.albumType) + 1) +
                            " Star Pack:" + city);
      rewards.push_back(std::make_shared<RewardManagerAlbumPack>(ToReward(item.albumReward)));
      return;
    }
  }
  for (const auto& item : _model->chestItems()) {
    sum += item.chance;
    if (v <= sum) {
      rewardIndex = item.inWheelIndex;
      outsideevents::Design("Color Wheel:Chest:" + city);
      // A chest's content is plain album packs, so this flag is what tells it from an album slot
      // in the panel's style and the analytics.
      isChest = true;
      GenerateBoxReward(item.albumRewardCount, item.albumRarityChance);
      return;
    }
  }
  // Chances that add up to 0.98 and a draw of 0.99 lead here. The prize picked below sends no
  // design event.
  engine::Log::Error(
      "No Item was chosen. there is a bug in the color wheel controller. "
      "chanceSoFar: ",
      sum, ", value: ", v);
  // The chances fall short of the draw (float rounding or a broken table):
  // the last configured prize is given, so the panel is never empty.
  if (!_model->chestItems().empty()) {
    const auto& item = _model->chestItems().back();
    rewardIndex = item.inWheelIndex;
    isChest = true;
    GenerateBoxReward(item.albumRewardCount, item.albumRarityChance);
  } else if (!_model->albumItems().empty()) {
    const auto& item = _model->albumItems().back();
    rewardIndex = item.inWheelIndex;
    rewards.push_back(std::make_shared<RewardManagerAlbumPack>(ToReward(item.albumReward)));
  } else if (!_model->diceItems().empty()) {
    const auto& item = _model->diceItems().back();
    rewardIndex = item.inWheelIndex;
    rewards.push_back(std::make_shared<RewardManagerDice>(ToReward(item.diceReward)));
  } else if (!_model->cashItems().empty()) {
    const auto& item = _model->cashItems().back();
    rewardIndex = item.inWheelIndex;
    rewards.push_back(CashPrize(item));
  } else {
    rewardIndex = 0;
  }
}

// Appends to `rewards`, which the caller has cleared. Each pack has its own draw, and the position
// in albumRarityChance is its type: with 0.6, 0.3 and 0.1, a draw of 0.7 gives type 1. A draw
// above the sum adds no pack.
void ColorWheelController::GenerateBoxReward(int albumRewardCount,
                                             const std::vector<float>& albumRarityChance) {
  auto& rng = engine().random();
  for (int i = 0; i < albumRewardCount; ++i) {
    const float v = rng.Value();
    float sum = 0;
    for (std::size_t type = 0; type < albumRarityChance.size(); ++type) {
      sum += albumRarityChance[type];
      if (v <= sum) {
        rewards.push_back(std::make_shared<RewardManagerAlbumPack>(
            std::make_shared<AlbumReward>(config::AlbumType(type))));
        break;
      }
    }
  }
}

// ---- analytics ----------------------------------------------------------------------------

VevivedivMap ColorWheelController::CreateVevivedivReward() const {
  // All keys are set up front, so the event has the same shape for any prize. Cash and dice are
  // assigned, not summed, as a draw holds at most one of them; packs are collected, since a chest
  // can hold several.
  VevivedivMap reward = {
      {"RewardName", ""}, {"Dice", 0}, {"Cash", 0}, {"AlbumPacks", VevivedivMap::array()}};
  for (const auto& item : rewards) {
    if (auto* money = dynamic_cast<RewardManagerMoney*>(item.get())) {
      reward["RewardName"] = "Cash";
      reward["Cash"] = money->GetCashReward() ? money->GetCashReward()->GetAmount() : 0;
    } else if (auto* dice = dynamic_cast<RewardManagerDice*>(item.get())) {
      reward["RewardName"] = "Dice";
      reward["Dice"] = dice->GetDiceReward() ? dice->GetDiceReward()->diceAmount : 0;
    } else if (auto* pack = dynamic_cast<RewardManagerAlbumPack*>(item.get())) {
      reward["RewardName"] = isChest ? "Chest" : "AlbumPacks";
      if (pack->GetAlbumReward())
        reward["AlbumPacks"].push_back(
            std::string(config::EnumName(pack->GetAlbumReward()->albumType)));
    }
  }
  return reward;
}

void ColorWheelController::SendVevivedivGameplayEvent(Color color) {
  Vevivediv::SendGameplayEvent("Gameplay/ColorWheel/Roll", {{"Color", TileColorName(color)},
                                                            {"Reward", CreateVevivedivReward()}});
}

// Runs as the reward panel's follow-up step. Cash and dice are summed into one event each, sent
// only above zero, while each album pack sends its own.
void ColorWheelController::ClaimWheelRewardGA() {
  const std::string city = CityName();
  uint64_t cash = 0;
  int dice = 0;
  for (const auto& item : rewards) {
    if (auto* money = dynamic_cast<RewardManagerMoney*>(item.get())) {
      if (money->GetCashReward()) cash += money->GetCashReward()->GetAmount();
    } else if (auto* d = dynamic_cast<RewardManagerDice*>(item.get())) {
      if (d->GetDiceReward()) dice += d->GetDiceReward()->diceAmount;
    } else if (auto* pack = dynamic_cast<RewardManagerAlbumPack*>(item.get())) {
      if (pack->GetAlbumReward())
        outsideevents::Design(
            "Album Pack:" + std::to_string(int(pack->GetAlbumReward()->albumType) + 1) +
            " Star:ColorSet");
    }
  }
  if (cash != 0) outsideevents::Earned("Money", double(cash), "ColorSet", city);
  if (dice > 0) outsideevents::Earned("Dice", dice, "ColorSet", city);
}

// Compares drawn shares with the configured chances: 2500 hits in 10000 draws print 0.25. The
// draws are real GenerateReward calls, so they send design events and replace the current prize.
void ColorWheelController::Test() {
  std::array<int, ColorWheelPanelView::kSlotCount> chosen{};
  constexpr int kDraws = 10000;
  for (int i = 0; i < kDraws; ++i) {
    GenerateReward();
    if (rewardIndex >= 0 && rewardIndex < int(chosen.size())) ++chosen[std::size_t(rewardIndex)];
  }
  for (int slot = 0; slot < int(chosen.size()); ++slot)
    engine::Log::Error("item ", slot, ": Original Chance ", FindChanceByIndexTest(slot),
                       ", Practical Chance ", float(chosen[std::size_t(slot)]) / float(kDraws));
}

// Returns -1 when no list uses the slot or there is no model.
float ColorWheelController::FindChanceByIndexTest(int index) const {
  if (!_model) return -1;
  for (const auto& item : _model->cashItems())
    if (item.inWheelIndex == index) return item.chance;
  for (const auto& item : _model->diceItems())
    if (item.inWheelIndex == index) return item.chance;
  for (const auto& item : _model->albumItems())
    if (item.inWheelIndex == index) return item.chance;
  for (const auto& item : _model->chestItems())
    if (item.inWheelIndex == index) return item.chance;
  return -1;
}

// ---- the wheels across a stop -------------------------------------------------------------

void ColorWheelController::OweWheel(Color color) {
  PendingWheel wheel = ReadWheel().value_or(PendingWheel{});
  if (ReadWheel()) {
    // Added at the end, because a prize already in the record belongs to its first colour.
    wheel.Colors.push_back(int(color));
  } else {
    wheel = PendingWheel{{int(color)}, true, false, 0, false, {}};
  }
  WriteWheel(wheel);
  Commit();
}

// Rebuilds the record from the members. The prize goes in only when `drawn` is set, since after a
// stop the members still hold that of the wheel just spun. The caller commits.
void ColorWheelController::SavePending(bool drawn) {
  PendingWheel wheel;
  for (Color c : colors) wheel.Colors.push_back(int(c));
  wheel.ContinueRollDice = continueRollDice;
  wheel.Drawn = drawn;
  if (drawn) {
    wheel.RewardIndex = rewardIndex;
    wheel.IsChest = isChest;
    // Prizes are kept as records that ResumeOwedWheel turns back into items; one without a record
    // is left out.
    for (const auto& item : rewards)
      if (auto record = PendingRewardList::Describe(*item)) wheel.Items.push_back(*record);
  }
  if (wheel.Colors.empty()) {
    ClearPending();
    return;
  }
  WriteWheel(wheel);
}

void ColorWheelController::ClearPending() {
  if (DataManager* data = DataManager::Instance()) data->Prefs().DeleteKey(kPendingWheelKey);
}

engine::Routine ColorWheelController::ResumeOwedWheel() {
  // After the hub's start sequence, before the first input.
  co_await engine::EndOfFrame();
  // Read again after the wait, because a new series may have started meanwhile, and the record is
  // then its own.
  auto wheel = ReadWheel();
  if (!wheel || running_ || !_model) co_return;
  engine::Log::Info("Colour wheel: ", wheel->Colors.size(),
                    " wheels of an earlier run are shown again");
  GameManager* hub = GameManager::instance();
  // The hold of the flow that owed the wheel ended with that run; this one
  // holds the board until the last wheel closes.
  if (hub) hub->ForceStopRollDice();
  colors.clear();
  for (int c : wheel->Colors) colors.push_back(Color(c));
  continueRollDice = true;
  running_ = true;
  if (wheel->Drawn) {
    // The prize drawn before the stop, not a new draw.
    rewardIndex = wheel->RewardIndex;
    isChest = wheel->IsChest;
    rewards.clear();
    for (const auto& record : wheel->Items)
      if (auto item = PendingRewardList::Rebuild(record)) rewards.push_back(item);
  } else {
    // The earlier run stopped before this colour had a prize, so it is drawn and committed now,
    // before the wheel shows.
    GenerateReward();
    SavePending(true);
    Commit();
  }
  // The panel has not been set up in this run, so this counts as the first wheel even when earlier
  // colours of the series are done.
  ShowWheel(colors.front(), true);
}

}  // namespace game

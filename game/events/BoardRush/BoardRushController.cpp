/*
 * Runs the board rush, a timed event that pays rewards for completed cities. Ready builds the
 * model and the shared PowerUpEvent on first use, and the other steps go through it so that a
 * scene without the event does nothing. IncreaseBoardRushTime starts or extends the time, and
 * HanldeBoardRushOnNewCity reacts to arriving in a city by granting time, refreshing the shown
 * rewards or paying those of the city before. Payment goes through a reward manager, which also
 * receives the analytics step as a callback.
 */
#include "game/events/BoardRush/BoardRushController.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/events/BoardRush/BoardRushView.h"
#include "game/events/LiveOps/LiveOpsCity.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/ui/Panels/ReservePanelInfo.h"

namespace game {

void BoardRushController::Start() {
  if (!Ready()) return;
  rush_->Restore();
}

// Created on demand, so calls that arrive before Start work too.
bool BoardRushController::Ready() {
  if (rush_) return true;
  if (triedToCreate_) return false;
  // Set before the attempt, so a failure is final for this controller: later calls return false at
  // once and the missing view is logged a single time.
  triedToCreate_ = true;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return false;
  _model = BoardRushModel::Create(*data);
  if (!_model) return false;
  if (_view == nullptr) {
    engine::Log::Error("Board rush has no view; it stays off in this scene");
    // Dropping the model keeps the two in step: it remains only when the event around it can be
    // built.
    _model.reset();
    return false;
  }
  // Refreshing and restoring both redraw the rewards, so the view matches the current city after
  // either one.
  PowerUpEvent::Hooks hooks;
  hooks.onRefresh = [this] { ShowRewards(); };
  hooks.onRestore = [this] { ShowRewards(); };
  rush_ = std::make_unique<PowerUpEvent>(PowerUpEvent::Options{"BoardRush"}, *_model, *_view,
                                         isRunning, std::move(hooks));
  return true;
}

bool BoardRushController::IsActive() {
  return Ready() && _model->IsActive();
}

void BoardRushController::IncreaseBoardRushTime(int durationMinutes) {
  // Logged as an error because the caller is granting minutes that are lost here.
  if (!Ready()) {
    engine::Log::Error("Board rush is off in this scene; ", durationMinutes,
                       " minutes are not granted");
    return;
  }
  rush_->StartOrExtend(durationMinutes);
  // Sent for an extension as well as for a first start.
  SendGaDesignEvent("Start", _model->CityLevel());
}

void BoardRushController::HanldeBoardRushOnNewCity() {
  if (!Ready()) return;
  const int city = _model->CityLevel();
  // The first city grants time before the active check below, so a rush started here already
  // counts as active there. Its panel is put in the reserve queue instead of being opened
  // directly.
  if (city == 1) {
    IncreaseBoardRushTime(kNewCityMinutes);
    if (GameManager* hub = GameManager::instance(); hub && hub->panelManager)
      hub->panelManager->AddPanelToReserve(
          ReservePanelInfo(_view, nullptr, SceneType::Board, false, true));
  }
  if (_model->IsActive()) {
    ShowRewards();
    // City 1 has no city before it to pay for. Later cities pay only while the rush is active.
    if (city > 1) GiveRewards();
  }
}

void BoardRushController::ShowRewards() {
  if (!Ready()) return;
  uint64_t money = 0;
  int dice = 0;
  // An album type can be 0, so -1 stands for a city without an album pack.
  int album = -1;
  for (const config::Reward& entry : _model->CitySO(_model->CityLevel()).rewards) {
    if (const auto* cash = entry.As<config::CashReward>()) {
      money = ToReward(*cash)->GetAmount();
    } else if (const auto* d = entry.As<config::DiceReward>()) {
      dice = d->diceAmount;
    } else if (const auto* pack = entry.As<config::AlbumReward>()) {
      album = static_cast<int>(pack->albumType);
    }
  }
  _view->SetRewards(dice, money, album);
}

void BoardRushController::GiveRewards() {
  if (!Ready()) return;
  // The level has already moved on when this runs: arriving in city 5 pays the rewards of city 4.
  // ShowRewards, in contrast, reads the current city.
  const int paidLevel = _model->CityLevel() - 1;
  uint64_t cash = 0;
  int dice = 0;
  std::shared_ptr<AlbumReward> album;
  std::vector<std::string> albumEvents;
  // Cash and dice are summed into one item each, so dice entries of 10 and 5 are paid as 15.
  for (const config::Reward& entry : _model->CitySO(paidLevel).rewards) {
    if (const auto* c = entry.As<config::CashReward>()) {
      cash += ToReward(*c)->GetAmount();
    } else if (const auto* d = entry.As<config::DiceReward>()) {
      dice += d->diceAmount;
    } else if (const auto* pack = entry.As<config::AlbumReward>()) {
      album = ToReward(*pack);
      // The type number is raised by one for the event name, so type 0 is reported as pack 1.
      albumEvents.push_back("Album Pack:" + std::to_string(static_cast<int>(pack->albumType) + 1) +
                            " Star:Board Rush");
    }
  }
  IRewardManager::ItemList items = {
      std::make_shared<RewardManagerMoney>(
          std::make_shared<CashReward>(cash, config::StoreCashPackage::First, 0.0f)),
      std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(dice)),
      std::make_shared<RewardManagerAlbumPack>(album),
  };
  IRewardManager* panel = Rewards();
  // Leaving here also skips the analytics, so no income is reported for rewards that were not
  // paid.
  if (panel == nullptr) {
    engine::Log::Error("Board rush: no reward panel; the rewards of city ", paidLevel,
                       " are not paid");
    return;
  }
  // The amounts and the level are captured by value because the callback is handed to the panel
  // and must not depend on this method's locals. Using paidLevel also keeps the report on the paid
  // city even if the player's level changes meanwhile.
  auto after = [this, cash, dice, paidLevel, albumEvents = std::move(albumEvents)] {
    IOutsideAnalytics& analytics = IOutsideAnalytics::Current();
    using Flow = IOutsideAnalytics::ResourceFlow;
    // A kind that paid nothing sends no resource event.
    if (cash != 0)
      analytics.NewResourceEvent(Flow::Source, "Money", double(cash), "Liveops", kRewardReason);
    if (dice != 0)
      analytics.NewResourceEvent(Flow::Source, "Dice", double(dice), "Liveops", kRewardReason);
    SendGaDesignEvent("Complete", paidLevel);
    for (const std::string& event : albumEvents) analytics.NewDesignEvent(event);
  };
  panel->GetMultipleRewards(
      items, kRewardReason,
      std::make_shared<CustomRewardHeaderConfig>(_model->RewardPanelHeaderSprite()),
      std::move(after), RewardStyle::None, false, true, SceneType::Board);
}

void BoardRushController::SendGaDesignEvent(const char* state, int cityLevel) {
  IOutsideAnalytics::Current().NewDesignEvent(std::string("Board Rush:") + state + ":" +
                                              LiveOpsCityName(cityLevel));
}

// A manager set on the controller takes precedence; otherwise the current reward panel's is looked
// up at each call, and the result may be null.
IRewardManager* BoardRushController::Rewards() const {
  return rewardManager != nullptr ? rewardManager : IUiRewardPanel::Current().rewardManager();
}

}  // namespace game

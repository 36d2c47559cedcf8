/*
 * Compares board rolls with a saved target pair while the event runs, and pays and presents a
 * match. Ready creates the model, the PowerUpEvent and its hooks once, and Start, DiceRolled and
 * IncreaseRollMatchTime go through it. DiceRolled hands a match to DiceMatched, which settles the
 * grant and the next pair and then starts MatchShow with copies of the values to present. endPair_
 * and rewarded_ exist for the analytics bodies that AddFields fills.
 */
#include "game/events/RollMatch/RollMatchController.h"

#include "engine/core/Log.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Board/IDiceManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/events/LiveOps/LiveOpsCity.h"
#include "game/events/RollMatch/RollMatchView.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

void RollMatchController::Start() {
  if (!Ready()) return;
  event_->Restore();
  // A restored event shows its saved pair on the icon; when nothing is running the pair is not
  // read, so none is drawn.
  if (isRunning) _view->SetDiceNumbers(_model->FirstDice(), _model->SecondDice());
}

bool RollMatchController::Ready() {
  if (event_) return true;
  // A failed first attempt is final for this component, so the view must be assigned before the
  // first call.
  if (triedToCreate_) return false;
  triedToCreate_ = true;
  DataManager* data = DataManager::Instance();
  if (data == nullptr || _view == nullptr) {
    engine::Log::Error("Roll match has no view; it stays off in this scene");
    return false;
  }
  // The model must exist before the event, because the hooks below use it.
  _model.emplace(*data);
  PowerUpEvent::Hooks hooks;
  // Dropping the pair of an earlier run keeps it out of this run's reports.
  hooks.onStart = [this] {
    endPair_.reset();
    rewarded_ = 0;
  };
  hooks.onRefresh = [this] { _view->SetDiceNumbers(_model->FirstDice(), _model->SecondDice()); };
  hooks.onReset = [this] { _model->ResetDices(); };
  // The pair is copied before the reset, since a read afterwards would draw a new one and the end
  // report would name faces the player never saw.
  hooks.onEnd = [this] {
    endPair_ = std::make_pair(_model->FirstDice(), _model->SecondDice());
    rewarded_ = 0;
    _model->ResetDices();
  };
  hooks.addFields = [this](VevivedivMap& body) { AddFields(body); };
  PowerUpEvent::Options options{"RollMatch"};
  options.reportsExtension = false;
  event_ =
      std::make_unique<PowerUpEvent>(options, PowerUpModel(*data, PowerUpModel::RollMatchKeys()),
                                     *_view, isRunning, std::move(hooks));
  // The panel is filled at each opening from the icon, so it shows the current pair and
  // multiplier.
  _view->onIconOpen = [this] { FillPanel(); };
  return true;
}

void RollMatchController::IncreaseRollMatchTime(int durationMinutes) {
  if (!Ready()) {
    engine::Log::Error("Roll match is off in this scene; ", durationMinutes,
                       " minutes are not granted");
    return;
  }
  event_->StartOrExtend(durationMinutes);
}

// True means the roll has been taken over and the show will run both callbacks. False means
// neither was called, and the caller goes on with the ordinary roll.
bool RollMatchController::DiceRolled(int32_t firstDice, int32_t secondDice,
                                     std::function<void()> rollDiceAction,
                                     std::function<void()> actionAfterRollMatch) {
  if (!isRunning || !Ready()) return false;
  const int a = _model->FirstDice();
  const int b = _model->SecondDice();
  // For a target of 2 and 5, the rolls 2-5 and 5-2 match, while 2-2 and 5-5 do not.
  if (!((firstDice == a && secondDice == b) || (firstDice == b && secondDice == a))) return false;
  DataManager& data = *DataManager::Instance();
  IOutsideAnalytics::Current().NewDesignEvent("Roll Match:" + LiveOpsCurrentCityName() + ":" +
                                              std::to_string(data.GetGameMultiplier()));
  DiceMatched(firstDice, secondDice, std::move(rollDiceAction), std::move(actionAfterRollMatch));
  return true;
}

void RollMatchController::DiceMatched(int first, int second, std::function<void()> rollDiceAction,
                                      std::function<void()> actionAfterRollMatch) {
  DataManager& data = *DataManager::Instance();
  // A multiplier below 1 counts as 1, so a match pays at least the base 3 dice; a multiplier of 10
  // pays 30.
  const int multiplier = std::max(1, data.GetGameMultiplier());
  const int reward = RollMatchModel::DiceRewardAmount * multiplier;
  // The grant and the new pair are saved before anything shows.
  GameManager* hub = GameManager::instance();
  if (hub && hub->currencyManager) {
    hub->currencyManager->AddDice(reward, _view ? &_view->transform() : nullptr, false);
  } else {
    // Without a currency manager the total is raised directly, so the reward does not depend on
    // the scene's services.
    data.SetTotalDice(data.GetTotalDice() + reward);
  }
  _model->ResetDices();
  // Reading the faces right after the reset draws the new pair, which puts it into the same commit
  // as the dice.
  const std::pair<int, int> next{_model->FirstDice(), _model->SecondDice()};
  data.CommitPlayerState();
  IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, "Dice",
                                                double(reward), "Liveops", "RollMatch");
  // The rolled pair and the next one travel as values, because the model already holds the new
  // pair while the show still presents the old one.
  StartCoroutine(showCor_, MatchShow({first, second}, multiplier, reward, next,
                                     std::move(rollDiceAction), std::move(actionAfterRollMatch)));
}

engine::Routine RollMatchController::MatchShow(std::pair<int, int> rolled, int multiplier,
                                               int reward, std::pair<int, int> next,
                                               std::function<void()> rollDiceAction,
                                               std::function<void()> actionAfterRollMatch) {
  IUiBoardView::Current().SwitchToRollMatchCamera(true);
  co_await engine::Wait(0.2);
  // The caller's roll starts 0.2 s after the camera switch, and the match sound follows 0.8 s
  // later.
  Run(rollDiceAction);
  co_await engine::Wait(0.8);
  ISoundManager::Current().PlayAudioClip(SoundType::Roll_Matched);
  if (GameManager* hub = GameManager::instance(); hub && hub->diceManager)
    co_await hub->diceManager->RollMatch(rolled.first, rolled.second);
  co_await _view->RollMatched(multiplier, RollMatchModel::DiceRewardAmount, reward);
  IUiBoardView::Current().SwitchToRollMatchCamera(false);
  // The caller's follow-up runs once the camera is back, before the icon changes to the next pair.
  Run(actionAfterRollMatch);
  co_await _view->NextRoll(next.first, next.second);
  // The reward is set just for the update report and cleared after it, so other reports filled by
  // AddFields carry 0.
  rewarded_ = reward;
  if (GameManager* hub = GameManager::instance(); hub && hub->vevivedivScript)
    hub->vevivedivScript->SendPlayerSnapshot("RollMatch/Update");
  VevivedivMap body = VevivedivMap::object();
  // The event can end during the show, and the duration is then 0. Otherwise the remaining ticks
  // are cut to whole seconds: 90.9 s is reported as 90.
  body["Duration"] =
      isRunning ? int(event_->model().RemainTime().ticks / engine::TimeSpan::TicksPerSecond) : 0;
  AddFields(body);
  Vevivediv::SendDesignEvent("LiveOps", "RollMatch/Update", std::move(body));
  rewarded_ = 0;
}

void RollMatchController::AddFields(VevivedivMap& body) {
  DataManager& data = *DataManager::Instance();
  // After an end the kept pair is reported. Reading the model then would draw a fresh pair and
  // save it for no event.
  const std::pair<int, int> pair = !isRunning && endPair_
                                       ? *endPair_
                                       : std::make_pair(_model->FirstDice(), _model->SecondDice());
  body["Match"] = {pair.first, pair.second};
  body["BaseReward"] = RollMatchModel::DiceRewardAmount;
  // A city already placed in the body is kept.
  if (!body.contains("City")) body["City"] = data.GetCityLevel();
  body["Rewarded"] = rewarded_;
}

void RollMatchController::FillPanel() {
  DataManager& data = *DataManager::Instance();
  _view->SetUpPanel(_model->FirstDice(), _model->SecondDice(), data.GetGameMultiplier(),
                    RollMatchModel::DiceRewardAmount);
}

void RollMatchController::ClickOnIcon() {
  if (_view) _view->ClickOnIcon();
}

}  // namespace game

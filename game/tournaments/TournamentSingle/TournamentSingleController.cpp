/*
 * Runs the single tournament: it restores the saved one, puts tokens on the board, pays for
 * landings and moves on to the next tournament when time or milestones run out. Start creates the
 * model, and ActivateTournamentIfTriggered brings the saved document up to date before tokens and
 * top bar are set up from it. A landing enters at GetTokenAction, which changes the document and
 * gathers the rewards first and starts ShowAward last, so the animation replays progress already
 * made. The document's TokenTilesIndex is the saved list of token tiles, while tokenCreatedObj
 * holds the objects on the board; the two are changed together. Code that switches tournaments
 * must read names, rewards and progress beforehand, because Running() follows the document.
 */
#include "game/tournaments/TournamentSingle/TournamentSingleController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/tournaments/Records/MilestoneRewardSet.h"
#include "game/tournaments/TournamentSingle/TournamentSingleAward.h"
#include "game/tournaments/TournamentSingle/TournamentSingleViewPanel.h"
#include "game/tournaments/TournamentSingle/TournamentSingleViewTop.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

bool Holds(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Releases the roll once, when every part of one landing has ended.
struct RollHold {
  // Parts still unfinished: one for the bar animation and one more for each reward set.
  int open = 0;
  std::function<void()> release;
  // Calls beyond the expected number are ignored, so the release cannot run a second time.
  void Done() {
    if (open <= 0) return;
    if (--open == 0 && release) release();
  }
};

void Snapshot(const std::string& name) {
  if (GameManager* hub = GameManager::instance(); hub && hub->vevivedivScript)
    hub->vevivedivScript->SendPlayerSnapshot(name);
}

}  // namespace

// Without a data manager, or when the model's constructor throws a logic_error, _model stays empty
// and the entry points that check it return at once.
void TournamentSingleController::Start() {
  GameManager* hub = GameManager::instance();
  if (boardManager == nullptr && hub) boardManager = hub->boardManager;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  try {
    _model = std::make_unique<TournamentSingleModel>(*data);
  } catch (const std::logic_error& e) {
    engine::Log::Error(e.what());
    return;
  }
  if (_viewTop && _viewTop->iconButton) {
    // Dropping earlier listeners keeps one tap from opening the panel more than once if Start runs
    // again.
    _viewTop->iconButton->onClick.RemoveAllListeners();
    _viewTop->iconButton->onClick.AddListener([this] { OpenPanel(); });
  }
  ActivateTournamentIfTriggered(false);
}

// Can be called repeatedly: a running tournament is left alone, and a player below the needed city
// level or without the feature gets it switched off. After a city unlock the top bar is not shown
// here; ActiveTopPanel can do that later.
void TournamentSingleController::ActivateTournamentIfTriggered(bool fromUnlockNewCity) {
  if (!_model || TournamentIsRunning) return;
  DataManager& data = _model->dataManager();
  if (data.GetCityLevel() < kCityLevelToOpen ||
      !data.CanUseFeature(DataManager::FeatureUnlockVersion::Tournament)) {
    DisableTournament();
    return;
  }
  TournamentSingleJsonData& doc = *_model->DataJson;
  if (doc.CurrentMilestone < 0 || doc.CurrentMilestone >= _model->TotalMilestones() ||
      doc.CurrentToken < 0) {
    // Only a document edited by hand or a shorter list gets here.
    engine::Log::Warning("Single tournament: milestone ", doc.CurrentMilestone, " with ",
                         doc.CurrentToken, " points is outside the tournament; it starts over");
    // Repaired before StartOrExpiryCheck, whose events report the current milestone and its
    // requirement.
    doc.CurrentMilestone = 0;
    doc.CurrentToken = 0;
  }
  StartOrExpiryCheck();
  TournamentIsRunning = true;
  if (!fromUnlockNewCity && _viewTop) _viewTop->SetActive(true);
  CreateTokenTiles();
  SetUpTopBar();
  nextClaimableMilestone = doc.CurrentMilestone;
  // Comes last so that one commit covers the repaired progress, a changed end time and the newly
  // drawn token tiles.
  data.CommitPlayerState();
}

// Handles three cases: the first activation starts the clock, a tournament still within its time
// is left untouched, and an expired one is followed by whichever tournament should be running now.
void TournamentSingleController::StartOrExpiryCheck() {
  TournamentSingleJsonData& doc = *_model->DataJson;
  const engine::DateTime now = _model->Now();
  if (!doc.IsFirstTimeActivated) {
    doc.IsFirstTimeActivated = true;
    doc.ExpireTime = now.AddHours(_model->Running().DurationHours);
    SendStartEvents(false);
    return;
  }
  if (now < doc.ExpireTime) return;
  // The tournament ended while the game was not running.
  SendEndEvents();
  // Cleared after the end events, because their body reports these two values.
  doc.CurrentMilestone = 0;
  doc.CurrentToken = 0;
  // Each pass adds the next duration to the previous end, not to the present time, so the
  // tournaments follow each other without gaps. If the old one ended 50 hours ago and the next
  // ones last 24 hours each, two are reported as missed and the third runs with 22 hours left.
  for (int missed = 0;; ++missed) {
    doc.CurrentTournament = _model->CurrentTournament() + 1;
    // Read again after the index has moved, so that the duration and name belong to the new
    // tournament.
    const auto& next = _model->Running();
    doc.ExpireTime = doc.ExpireTime.AddHours(next.DurationHours);
    if (now < doc.ExpireTime) break;
    if (missed == kMostMissedWindows) {
      // Only a saved end long before any real play (a broken save) gets here.
      engine::Log::Warning("Single tournament: more than ", kMostMissedWindows,
                           " tournaments went by; the next one starts now");
      // Gives up on catching up: the tournament reached so far gets its full duration from now.
      doc.ExpireTime = now.AddHours(next.DurationHours);
      break;
    }
    // The duration is sent in seconds, so 24 hours become 86400, and the start date is worked out
    // backwards from the end.
    Vevivediv::SendDesignEvent(
        "LiveOps", "SingleTournament/" + next.Name + "/Missed",
        {{"Duration", int64_t(next.DurationHours) * 3600},
         {"TournamentStartDate",
          doc.ExpireTime.AddHours(-next.DurationHours).ToUniversalTime().ToRoundTripString()},
         {"TournamentEndDate", doc.ExpireTime.ToUniversalTime().ToRoundTripString()},
         {"MaxMilestones", _model->TotalMilestones()},
         {"MaxTokens", _model->TotalTokens()},
         {"Round", doc.CurrentRound}});
  }
  SendStartEvents(false);
}

// Builds the body shared by the start, update and end events from the document as it stands, so
// callers must send before they reset progress. With 8 of 10 points, TokensUntilNextMilestone is
// 2.
VevivedivMap TournamentSingleController::ProgressBody(int64_t duration, bool withRound) {
  const TournamentSingleJsonData& doc = *_model->DataJson;
  const int required = _model->MilestoneTokenRequired();
  VevivedivMap body = {{"Duration", duration},
                       {"Milestone", doc.CurrentMilestone},
                       {"MaxMilestones", _model->TotalMilestones()},
                       {"CurrentTokens", doc.CurrentToken},
                       {"TokensUntilNextMilestone", required - doc.CurrentToken},
                       {"CurrentMilestoneTokensRequired", required},
                       {"TotalTokensCollected", _model->TotalTokensCollected()},
                       {"MaxTokens", _model->TotalTokens()},
                       {"City", _model->dataManager().GetCityLevel()}};
  if (withRound) body["Round"] = doc.CurrentRound;
  return body;
}

// The round is left out when StartOrExpiryCheck starts a tournament and included when
// RunNewTournament does.
void TournamentSingleController::SendStartEvents(bool withRound) {
  const std::string name = _model->Running().Name;
  Vevivediv::SendDesignEvent("LiveOps", "SingleTournament/" + name + "/Start",
                             ProgressBody(_model->RemainSeconds(), withRound));
  Snapshot("TournamentSingle/" + name + "/Start");
}

// Must run while the document still describes the ending tournament. The duration is sent as 0,
// where the other events send the remaining seconds.
void TournamentSingleController::SendEndEvents() {
  const std::string name = _model->Running().Name;
  Vevivediv::SendDesignEvent("LiveOps", "SingleTournament/" + name + "/End", ProgressBody(0, true));
  Snapshot("TournamentSingle/" + name + "/End");
}

void TournamentSingleController::SendUpdateEvent() {
  Vevivediv::SendDesignEvent("LiveOps", "SingleTournament/" + _model->Running().Name + "/Update",
                             ProgressBody(_model->RemainSeconds(), true));
}

// Hiding works at any time, but asking to show the bar has no effect unless a tournament is
// running.
void TournamentSingleController::ActiveTopPanel(bool state) {
  if (_viewTop) _viewTop->SetActive(state && TournamentIsRunning);
}

// ---- tokens on the board ----

std::vector<int> TournamentSingleController::GenerateNewTokenTile(
    int countNeeded, const std::vector<int>& oldTilesIndex) {
  // Draws random tiles that neither match nor adjoin an old tile or one another. The result can be
  // shorter than asked, or empty, when the candidates run out.
  std::vector<int> taken;
  if (boardManager == nullptr || _model == nullptr) return taken;
  std::vector<int> candidates;
  for (int i = 0; i < boardManager->TileCount(); ++i)
    if (boardManager->IsShieldableTile(i)) candidates.push_back(i);
  // Takes out an index and its two neighbours: for 5, the candidates 4, 5 and 6 go.
  auto removeAround = [&candidates](int index) {
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [index](int c) { return c >= index - 1 && c <= index + 1; }),
                     candidates.end());
  };
  for (int old : oldTilesIndex) removeAround(old);
  for (; countNeeded > 0 && !candidates.empty(); --countNeeded) {
    const int at = engine().random().Range(0, int(candidates.size()));
    const int index = candidates[std::size_t(at)];
    taken.push_back(index);
    // The saved list is extended here, so callers must not add the returned tiles to it again.
    _model->DataJson->TokenTilesIndex.push_back(index);
    removeAround(index);
  }
  return taken;
}

// Tops the saved list up to TokenOnBoard and creates the objects that are not there yet. Repeating
// the call adds nothing for tiles that already have an entry in tokenCreatedObj.
void TournamentSingleController::CreateTokenTiles() {
  if (boardManager == nullptr || _model == nullptr) return;
  TournamentSingleJsonData& doc = *_model->DataJson;
  // A saved index that is no tile of this board is dropped.
  const int tiles = boardManager->TileCount();
  std::erase_if(doc.TokenTilesIndex, [tiles](int i) { return i < 0 || i >= tiles; });
  // A copy taken before the draw: GenerateNewTokenTile adds new tiles to the saved list itself,
  // and the loop below adds them to this copy.
  std::vector<int> all = doc.TokenTilesIndex;
  // The tiles of tokens still on the board count as old tiles too.
  std::vector<int> occupied = all;
  for (const auto& [index, object] : tokenCreatedObj)
    if (!Holds(occupied, index)) occupied.push_back(index);
  const int wanted = _model->Running().TokenOnBoard;
  if (wanted > int(doc.TokenTilesIndex.size())) {
    for (int index : GenerateNewTokenTile(wanted - int(doc.TokenTilesIndex.size()), occupied))
      all.push_back(index);
  }
  for (int index : all) {
    if (tokenCreatedObj.count(index) != 0) continue;
    // A saved tile a shield or a rent target took meanwhile keeps its place
    // in the list without a token.
    if (boardManager->IsTileEmpty(index)) PlaceToken(index);
  }
}

// A token consists of an object, a landing action and a flag on the tile. GetTokenAction and
// RemoveAllTokens undo the same three, so a new part added here has to be removed in both.
void TournamentSingleController::PlaceToken(int index) {
  tokenCreatedObj[index] =
      boardManager->CreateTileToken(index, "TournamentToken" + std::to_string(index));
  boardManager->AddLandingAction(index, this, kTokenAction, [this] { GetTokenAction(); });
  boardManager->SetTournamentToken(index, true);
}

// Empties the saved list as well as the board, so the next CreateTokenTiles draws a complete new
// set instead of restoring the old one.
void TournamentSingleController::RemoveAllTokens() {
  if (_model) _model->DataJson->TokenTilesIndex.clear();
  for (auto& [index, object] : tokenCreatedObj) {
    if (boardManager) {
      boardManager->RemoveLandingAction(index, this, kTokenAction);
      boardManager->SetTournamentToken(index, false);
    }
    if (object) engine().Destroy(object);
  }
  tokenCreatedObj.clear();
}

// ---- a landing ----

void TournamentSingleController::GetTokenAction() {
  // Handles one landing in order: the token is taken and replaced, the points go into the
  // document, the rewards of completed milestones are gathered and handed over, and the animation
  // starts. Until the parts counted in RollHold end, either the roll or just the build button is
  // held.
  if (!TournamentIsRunning || !_model || boardManager == nullptr) return;
  gettingMilestoneReward = false;
  ISoundManager::Current().PlayAudioClip(SoundType::Tournament_Board_Landing);
  DataManager& data = _model->dataManager();
  TournamentSingleJsonData& doc = *_model->DataJson;
  const int tile = boardManager->PawnTileIndex();
  if (auto found = tokenCreatedObj.find(tile); found != tokenCreatedObj.end()) {
    if (found->second) engine().Destroy(found->second);
    tokenCreatedObj.erase(found);
  }
  boardManager->RemoveLandingAction(tile, this, kTokenAction);
  if (auto at = std::find(doc.TokenTilesIndex.begin(), doc.TokenTilesIndex.end(), tile);
      at != doc.TokenTilesIndex.end())
    doc.TokenTilesIndex.erase(at);
  // The collected tile still holds its token while the new one is drawn, so
  // the new one never lands on it or next to it.
  tokenCreatedObj[tile] = nullptr;
  CreateTokenTiles();
  // The placeholder has to go once the draw is done, or CreateTokenTiles would take this tile for
  // occupied when it is drawn later.
  tokenCreatedObj.erase(tile);
  boardManager->SetTournamentToken(tile, false);

  const auto& tournament = _model->Running();
  const int multiplier = data.GetGameMultiplier();
  // A token worth 3 points at multiplier 5 gives 15.
  const int points = tournament.PointPerToken * multiplier;
  Vevivediv::SendGameplayEvent("Gameplay/Pickup/TSToken", {{"TournamentName", tournament.Name},
                                                           {"Token", "TSToken"},
                                                           {"PickupCount", points},
                                                           {"Base", tournament.PointPerToken},
                                                           {"Multiplier", multiplier},
                                                           {"City", data.GetCityLevel()},
                                                           {"Round", doc.CurrentRound}});

  const int index = _model->CurrentTournament();
  const std::string name = tournament.Name;
  const std::string header = tournament.ThemeObjects.TournamentPanelTitleSprite;
  const SingleAward award = ApplyPoints(*_model, points);
  // Skipped when no milestone was completed, as firstCompleted is then -1. The names count from
  // one, so milestone 0 is sent as 1.
  for (int m = award.firstCompleted; m >= 0 && m <= award.lastCompleted; ++m)
    outsideevents::Design("Tournament Single Rewards:" + name + std::to_string(index + 1) + ":" +
                          std::to_string(m + 1) + ":" + std::to_string(multiplier));

  GameManager* hub = GameManager::instance();
  auto hold = std::make_shared<RollHold>();
  // The one open part is ShowAward; with two reward sets added below, three calls to Done are
  // needed before the release.
  hold->open = 1;
  // The release may run after this controller is gone, so the callbacks check this flag before
  // they touch `this`.
  std::weak_ptr<bool> alive = alive_;
  std::vector<RewardSetRequest> sets;
  if (award.lastCompleted < 0) {
    // No milestone: the board goes on; only the build button waits for the bar.
    SendUpdateEvent();
    SetBuildButton(false);
    hold->release = [this, alive, tile] {
      if (auto live = alive.lock(); !live || !*live) return;
      SetBuildButton(true);
      OnTournamentRewardReceived.Invoke(tile);
    };
  } else {
    gettingMilestoneReward = true;
    if (hub) hub->ForceStopRollDice();
    // The roll continues even if the controller no longer exists, because the game would otherwise
    // stay stopped; the event needs the controller alive.
    hold->release = [this, alive, tile] {
      if (GameManager* h = GameManager::instance()) h->ContinueRollDice(true);
      if (auto live = alive.lock(); live && *live) OnTournamentRewardReceived.Invoke(tile);
    };
    // Built before CompleteCurrentTournament, which moves Running() on to the next tournament and
    // with it the milestone rewards and title.
    if (auto set = MilestoneRewardSet(award.firstCompleted, award.lastCompleted)) {
      sets.push_back(std::move(*set));
    }
    // Set ahead of the completion below, which resets it to 0 for the new tournament.
    nextClaimableMilestone = award.lastCompleted + 1;
    if (award.completedTournament) {
      CompleteCurrentTournament(false, sets);
    } else {
      // The spare points of the landing start the next milestone.
      SendUpdateEvent();
    }
  }
  for (RewardSetRequest& set : sets) {
    ++hold->open;
    // Keeps the set's own callback and reports to the hold after it, so the roll waits for the
    // rewards as well as for the bar.
    set.doAfterReward = [after = std::move(set.doAfterReward), hold] {
      if (after) after();
      hold->Done();
    };
  }
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  if (!sets.empty() && panel == nullptr) {
    engine::Log::Error("Single tournament: no reward panel; the milestone rewards cannot be paid");
    // The dropped sets will never report back, so the count returns to the animation's single
    // part; otherwise the roll would stay held.
    hold->open = 1;
    sets.clear();
  }
  // The commit here is for a landing without reward sets; otherwise the sets go to the panel and
  // this method commits nothing itself.
  if (sets.empty())
    data.CommitPlayerState();
  else
    panel->GetRewardSets(std::move(sets));
  StartCoroutine(ShowAward(award, tile, [hold] { hold->Done(); }));
}

// Sums the rewards of an inclusive range into one request: milestones 2 to 4 are paid as a single
// set of three. The result may be empty, which the caller checks.
std::optional<RewardSetRequest> TournamentSingleController::MilestoneRewardSet(int first,
                                                                               int last) {
  std::vector<const config::RewardList*> paid;
  for (int m = first; m <= last; ++m) paid.push_back(&_model->GetMilestoneRewards(m));
  const auto& tournament = _model->Running();
  return SummedMilestoneRewards(paid, "TournamentSingle/Milestone",
                                tournament.ThemeObjects.TournamentPanelTitleSprite,
                                tournament.Name);
}

// Plays the landing on the top bar and then calls `after`. The parameters are taken by value
// because the coroutine goes on after its caller has returned, when references would dangle.
engine::Routine TournamentSingleController::ShowAward(SingleAward award, int fromTile,
                                                      std::function<void()> after) {
  (void)fromTile;
  // The tokens fly from the middle of the board to the top bar's icon.
  auto arrived = std::make_shared<bool>(true);
  GameManager* hub = GameManager::instance();
  // When something needed for the flight is missing, or there are no points, `arrived` stays true
  // and the wait ends at once.
  if (hub && hub->currencyManager && _viewTop && _viewTop->tornomentIconImage && award.points > 0) {
    *arrived = false;
    hub->currencyManager->AddTournamentToken(
        award.points, engine::Vector3{540, 1000, 0},
        &_viewTop->tornomentIconImage->gameObject().transform(), {},
        [arrived] { *arrived = true; });
  }
  auto flown = engine::WaitUntil([arrived] { return *arrived; });
  co_await flown;
  for (const SingleAwardStep& step : award.steps) {
    if (_viewTop == nullptr) break;
    auto done = std::make_shared<bool>(false);
    // The step carries its own numbers because the document has already moved on, perhaps to
    // another tournament.
    _viewTop->UpdateProgressBar(step.add, step.from, step.required, step.rewardType, step.prize,
                                [done] { *done = true; });
    // A fill cut off (the tournament ended and hid the bar) ends the wait
    // too, so the board's hold is always released.
    engine::WeakRef<TournamentSingleViewTop> view = _viewTop;
    auto filled = engine::WaitUntil([done, view] {
      const TournamentSingleViewTop* top = view.Get();
      return *done || top == nullptr || !top->IsFilling();
    });
    co_await filled;
  }
  // The bar shows what is saved now (the next tournament's, when this one ended).
  if (TournamentIsRunning) SetUpTopBar();
  if (after) after();
}

// A missing menu, button object or button component is passed over without an error.
void TournamentSingleController::SetBuildButton(bool on) {
  if (IBottomGameplayMenu* menu = IUiBoardView::Current().bottomGameplayMenu())
    if (engine::GameObject* build = menu->BuildButton())
      if (auto* button = build->GetComponent<engine::ui::Button>()) button->SetInteractable(on);
}

// ---- the tournament's end ----

void TournamentSingleController::CompleteByTime() {
  // Reached from the top bar's timer. No reward set is added when time ends the tournament, so the
  // list stays empty, and the new state is committed here since no landing does it.
  if (!_model || !TournamentIsRunning) return;
  std::vector<RewardSetRequest> none;
  CompleteCurrentTournament(true, none);
  _model->dataManager().CommitPlayerState();
}

// Closes the running tournament and starts the next. The big reward is not paid here but appended
// to the caller's list, behind the milestone rewards, and is added when the last milestone was
// completed.
void TournamentSingleController::CompleteCurrentTournament(bool finishedByTime,
                                                           std::vector<RewardSetRequest>& sets) {
  SendEndEvents();
  TournamentSingleJsonData& doc = *_model->DataJson;
  doc.CurrentMilestone = 0;
  nextClaimableMilestone = 0;
  if (!finishedByTime) {
    const uint64_t cash = _model->CashBigReward();
    const int dice = _model->DiceBigReward();
    RewardSetRequest set;
    set.items = {std::make_shared<RewardManagerMoney>(
                     std::make_shared<CashReward>(cash, config::StoreCashPackage::First, 0.0f)),
                 std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(dice)),
                 std::make_shared<RewardManagerPawnLocked>(
                     std::make_shared<PawnReward>(_model->PawnBigReward()))};
    set.reason = "TournamentSingle/BigReward";
    set.header =
        std::make_shared<CustomRewardHeaderConfig>(_model->DataSO->rewardPanelBigRewardHeader);
    // The amounts and the name are copied in, because by the time the reward has been shown
    // Running() is already the next tournament.
    set.doAfterReward = [cash, dice, name = _model->Running().Name] {
      TournamentResourceEvents(cash, dice, name);
    };
    set.style = RewardStyle::None;
    set.panelForceActive = false;
    set.extraParticle = true;
    set.popScene = SceneType::Board;
    sets.push_back(std::move(set));
  }
  // Last, since the events and the big reward above are read from the tournament that is ending.
  RunNewTournament();
}

// Moves the document to the next tournament and rebuilds the board and bar from it. The index
// changes first because the duration comes from Running(), and the new end counts from now, unlike
// the catching up in StartOrExpiryCheck.
void TournamentSingleController::RunNewTournament() {
  TournamentSingleJsonData& doc = *_model->DataJson;
  doc.CurrentTournament = _model->CurrentTournament() + 1;
  doc.CurrentMilestone = 0;
  doc.CurrentToken = 0;
  nextClaimableMilestone = 0;
  doc.ExpireTime = _model->Now().AddHours(_model->Running().DurationHours);
  SendStartEvents(true);
  // Clearing first makes the following call draw the new tournament's full number of tokens.
  RemoveAllTokens();
  CreateTokenTiles();
  SetUpTopBar();
}

// Redraws the top bar from the document and starts its timer for the time left, so it has to
// follow a change of tournament. Without a reward to show, it passes the dice type with an empty
// text.
void TournamentSingleController::SetUpTopBar() {
  if (_viewTop == nullptr || !_model) return;
  const auto shown = _model->GetRewardTypeAndAmount();
  const auto& tournament = _model->Running();
  _viewTop->SetProgressPanel(tournament.ThemeObjects,
                             shown ? shown->first : config::RewardItems::Dice,
                             shown ? shown->second : std::string(), _model->DataJson->CurrentToken,
                             _model->MilestoneTokenRequired());
  if (_viewPanel && _viewPanel->tournamenRemainTimeText) {
    engine::ui::Text* panelTime = _viewPanel->tournamenRemainTimeText;
    // The bar's timer also writes the panel's text, so both show the same countdown.
    _viewTop->onTimerText = [panelTime](const std::string& text) { panelTime->SetText(text); };
  }
  // The timer can fire after the controller is gone; the flag is checked before CompleteByTime is
  // called.
  std::weak_ptr<bool> alive = alive_;
  _viewTop->StartTimer(_model->RemainTimeTournament(), [this, alive] {
    if (auto live = alive.lock(); live && *live) CompleteByTime();
  });
}

// Takes the tournament off the screen and the board. The saved token tiles are cleared too, while
// the milestone, points and end time stay in the document.
void TournamentSingleController::DisableTournament() {
  TournamentIsRunning = false;
  if (_viewTop) {
    _viewTop->SetActive(false);
    _viewTop->StopTimer();
  }
  RemoveAllTokens();
  if (_viewPanel && _viewPanel->IsShown()) _viewPanel->ClosePanel();
}

// Ignores the tap while no tournament is running or the hub's canRollAgain is false; otherwise it
// fills the panel from the document before opening it.
void TournamentSingleController::OpenPanel() {
  GameManager* hub = GameManager::instance();
  if (!_model || !TournamentIsRunning || _viewPanel == nullptr || hub == nullptr ||
      !hub->canRollAgain)
    return;
  const auto shown = _model->GetRewardTypeAndAmount();
  const int index = _model->CurrentTournament();
  const auto& tournament = _model->Running();
  _viewPanel->SetPanel(tournament.ThemeObjects, shown ? shown->first : config::RewardItems::Dice,
                       shown ? shown->second : std::string(), _model->DataJson->CurrentToken,
                       _model->MilestoneTokenRequired(),
                       CurrencyManager::GetShortedVersionNumber(_model->CashBigReward()),
                       std::to_string(_model->DiceBigReward()), tournament.PointPerToken,
                       _model->PawnRewardType());
  // Copies the bar's latest text, so the panel shows the time at once instead of waiting for the
  // next timer update.
  if (_viewTop && _viewPanel->tournamenRemainTimeText)
    _viewPanel->tournamenRemainTimeText->SetText(_viewTop->lastTimerText);
  _viewPanel->OpenPanel();
  outsideevents::Design("Tournament Btn:Single:" + tournament.Name + std::to_string(index + 1) +
                        ":Round" + std::to_string(_model->DataJson->CurrentRound));
}

}  // namespace game

/*
 * Runs the tutorials one at a time from the step lists in the configuration. Initialize loads the
 * progress and indexes the lists; StartTutorial waits briefly, then locks the HUD and enters
 * NextStep, which saves the new step and hands it to that tutorial's step script. The script calls
 * ShowStep to put the box, hand and cover on the screen. Stepping past the last step runs the
 * completion, which unlocks the HUD and starts the next queued tutorial. The methods share Step,
 * activeTutorialData and the flags isActive_ and starting_; a start requested while either flag is
 * set is queued.
 */
#include "game/board/Tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/Tutorial/DialogueBoxScript.h"
#include "game/board/Tutorial/TutorialCover.h"
#include "game/board/Tutorial/TutorialHandScript.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/RollButton.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/City/IBuildingIconManager.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/EnumTraits.h"
#include "game/ui/Hub/LeftMenu.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

using config::TutorialType;

// Precondition: the DataManager exists. The pointer is dereferenced unchecked, so code that may
// run during teardown asks DataManager::Instance() itself.
DataManager& TutorialManager::Data() {
  return *DataManager::Instance();
}

// ---- progress document ---------------------------------------------------------------------

void TutorialManager::LoadData() {
  DataManager& data = Data();
  tutorialInfoJson = data.TutorialInfoJson;
  // A missing list and an empty one are treated alike: both are replaced by a fresh list with
  // default progress.
  if (!tutorialInfoJson || tutorialInfoJson->empty()) CreateData();
}

// Walks the enum by value from 0 to Album, so it relies on the values having no gaps and on Album
// being the last. A type added after Album gets no entry here, only when UpdateTutorialInfo first
// meets it.
void TutorialManager::CreateData() {
  auto fresh = std::make_shared<std::vector<TutorialInfo>>();
  for (int value = 0; value <= int(TutorialType::Album); ++value) {
    TutorialInfo entry;
    entry.type = TutorialType(value);
    entry.name = std::string(config::EnumName(entry.type));
    fresh->push_back(entry);
  }
  tutorialInfoJson = fresh;
  SaveData();
}

void TutorialManager::SaveData() {
  Data().TutorialInfoJson = tutorialInfoJson;
}

// The pointer leads into the list itself. It must not be kept across an UpdateTutorialInfo that
// may append an entry, since growing the vector can move its elements.
const TutorialManager::TutorialInfo* TutorialManager::Progress(TutorialType type) const {
  if (!tutorialInfoJson) return nullptr;
  for (const TutorialInfo& entry : *tutorialInfoJson)
    if (entry.type == type) return &entry;
  return nullptr;
}

// Overwrites all three fields and saves, adding an entry if the type has none. A caller that wants
// to keep an earlier isCompleted has to pass it in again, as NextStep does.
void TutorialManager::UpdateTutorialInfo(TutorialType tutorialType, int currentStep, bool isStarted,
                                         bool isCompleted) {
  if (!tutorialInfoJson) tutorialInfoJson = std::make_shared<std::vector<TutorialInfo>>();
  auto it = std::find_if(tutorialInfoJson->begin(), tutorialInfoJson->end(),
                         [tutorialType](const TutorialInfo& e) { return e.type == tutorialType; });
  if (it == tutorialInfoJson->end()) {
    TutorialInfo entry;
    entry.type = tutorialType;
    entry.name = std::string(config::EnumName(tutorialType));
    tutorialInfoJson->push_back(entry);
    // push_back may have moved the elements, which makes the old iterator invalid, so it is taken
    // again.
    it = std::prev(tutorialInfoJson->end());
  }
  it->step = currentStep;
  it->isStarted = isStarted;
  it->isCompleted = isCompleted;
  SaveData();
}

// The dictionary stores pointers into the configuration's list, which must stay unchanged while
// they are in use. For a type listed twice, emplace keeps the first entry.
void TutorialManager::PopulateTutorialDictionary() {
  tutorialDataSO = Data().tutorialDataSO;
  tutorialDictionary.clear();
  if (!tutorialDataSO) {
    engine::Log::Error("Tutorials: no tutorial configuration; no tutorial can run");
    return;
  }
  for (const StepsInfo& info : tutorialDataSO->TutorialData)
    tutorialDictionary.emplace(info.tutorialType, &info);
}

// ---- start-up ------------------------------------------------------------------------------

void TutorialManager::Initialize() {
  // Progress and dictionary come before the activation check, because a start made from it is
  // refused when the dictionary has no steps for the type.
  LoadData();
  PopulateTutorialDictionary();
  CheckTutorialActivation();
  if (SkipBtn) {
    SkipBtn->gameObject().SetActive(false);
    // Old listeners go first, so that a second Initialize does not leave two of them and make one
    // press advance two steps.
    SkipBtn->onClick.RemoveAllListeners();
    SkipBtn->onClick.AddListener([this] {
      // Hidden before NextStep, not after: a next step without delay is shown inside that call and
      // may switch the button on again.
      if (SkipBtn) SkipBtn->gameObject().SetActive(false);
      NextStep();
    });
  }
}

// ---- running -------------------------------------------------------------------------------

void TutorialManager::StartTutorial(TutorialType type, int step) {
  // `step` is the step before the first one shown, because NextStep adds one: -1 opens at step 0,
  // and resuming at step 3 takes 2.
  if (tutorialDictionary.find(type) == tutorialDictionary.end()) {
    engine::Log::Error("Tutorials: no steps configured for ", config::EnumName(type),
                       "; it is not started");
    return;
  }
  if (isActive_ || starting_) {
    // The running tutorial goes on to its completion; this one follows it.
    if (std::find(queued_.begin(), queued_.end(), type) == queued_.end() &&
        !(starting_ && activeTutorialData && activeTutorialData->tutorialType == type) &&
        !(isActive_ && ActiveType() == type))
      queued_.push_back(type);
    return;
  }
  // Set before the wait begins, so a second start during it is queued and does not replace this
  // one.
  starting_ = true;
  // Already set during the wait, so that ActiveType and the duplicate check above name the
  // tutorial about to run.
  activeTutorialData = tutorialDictionary[type];
  StartCoroutine(startCor_, StartAfterDelay(type, step));
}

engine::Routine TutorialManager::StartAfterDelay(TutorialType type, int step) {
  co_await engine::Wait(kStartDelaySeconds);
  // The lock also closes the roll button's gate. It has to come before NextStep, whose step script
  // may open the gate again for a scripted roll.
  SetItemLockState(false);
  activeTutorialData = tutorialDictionary[type];
  if (_dialogueBoxScript) _dialogueBoxScript->gameObject().SetActive(true);
  starting_ = false;
  isActive_ = true;
  Step = step;
  NextStep();
}

int TutorialManager::StepCount() const {
  return activeTutorialData ? int(activeTutorialData->StepsData.size()) : 0;
}

// Intro is also the answer when no tutorial has run yet, so the type means something only together
// with the active state.
TutorialType TutorialManager::ActiveType() const {
  return activeTutorialData ? activeTutorialData->tutorialType : TutorialType::Intro;
}

// The way from one step to the next for the continue button and the other callers alike. Outside a
// running tutorial it does nothing, so a late call during the start's wait or after the completion
// does not move Step.
void TutorialManager::NextStep() {
  if (!isActive_ || !activeTutorialData) return;
  // A display still waiting belongs to the step being left.
  displayCor_.Stop();
  HideDialogueAndHand();
  ++Step;
  // With three steps, indexes 0 to 2 are shown and the call that raises Step to 3 completes the
  // tutorial.
  if (Step >= int(activeTutorialData->StepsData.size())) {
    TutorialCompleted();
    return;
  }
  const TutorialType type = ActiveType();
  engine::Log::Info("Tutorials: ", config::EnumName(type), " step ", Step);
  // An end already saved ahead (a payment's commit carried it) stays saved.
  const TutorialInfo* saved = Progress(type);
  UpdateTutorialInfo(type, Step, true, saved != nullptr && saved->isCompleted);
  SpecialTutorialAction(type);
}

// Shutdown and Shield report a step before its actions run, the other types afterwards. For those
// two the event is therefore sent even if the actions advance the tutorial at once.
bool TutorialManager::StepEventFollowsActions(TutorialType type) const {
  return type != TutorialType::Shutdown && type != TutorialType::Shield;
}

// Appends the number to the type's prefix, so Shutdown with 3 gives "Tutorial:Shutdown:3". The
// prefixes are written out because some differ from the enum's names, as "Finished Dice" does. A
// type without a prefix gives an empty name, for which SendStepEvent sends nothing.
std::string TutorialManager::StepEventName(TutorialType type, int number) {
  const char* format = nullptr;
  switch (type) {
    case TutorialType::Intro:
      format = "Tutorial:Intro:";
      break;
    case TutorialType::Shutdown:
      format = "Tutorial:Shutdown:";
      break;
    case TutorialType::Shield:
      format = "Tutorial:Shield:";
      break;
    case TutorialType::Heist:
      format = "Tutorial:Heist:";
      break;
    case TutorialType::LevelUp:
      format = "Tutorial:Levelup:";
      break;
    case TutorialType::GameMultiplier:
      format = "Tutorial:Multiplier:";
      break;
    case TutorialType::FinishedTotalDice:
      format = "Tutorial:Finished Dice:";
      break;
    case TutorialType::Album:
      format = "Tutorial:Album:";
      break;
    default:
      return {};
  }
  return format + std::to_string(number);
}

void TutorialManager::SendStepEvent(TutorialType type, int number) {
  const std::string name = StepEventName(type, number);
  if (!name.empty()) outsideevents::Design(name);
}

void TutorialManager::SpecialTutorialAction(TutorialType type) {
  // Kept in a local because the actions may call NextStep, which changes Step before this method
  // returns. Event numbers start at 1, hence the step + 1.
  const int step = Step;
  const bool after = StepEventFollowsActions(type);
  if (!after) SendStepEvent(type, step + 1);
  switch (type) {
    case TutorialType::Intro:
      IntroSteps(step);
      break;
    case TutorialType::Shutdown:
      ShutdownSteps(step);
      break;
    case TutorialType::Shield:
      ShieldSteps(step);
      break;
    case TutorialType::Heist:
      HeistSteps(step);
      break;
    case TutorialType::LevelUp:
      LevelupSteps(step);
      break;
    case TutorialType::GameMultiplier:
      GameMultiplierSteps(step);
      break;
    case TutorialType::FinishedTotalDice:
      FinishedTotalDiceSteps(step);
      break;
    case TutorialType::Album:
      AlbumSteps(step);
      break;
    default:
      return;  // no step actions, nothing shown
  }
  // A step whose actions advanced the tutorial has had its event sent by the
  // step it advanced to.
  if (after && isActive_ && Step == step) SendStepEvent(type, step + 1);
}

void TutorialManager::TutorialCompleted() {
  const TutorialType type = ActiveType();
  engine::Log::Info("Tutorials: ", config::EnumName(type), " completed");
  // The end is saved before the effects run, with Step equal to the number of steps.
  UpdateTutorialInfo(type, Step, true, true);
  // isActive_ is still set here, so a tutorial that the effects start joins the queue and is
  // picked up below.
  CompletionEffects(type);
  // One number above the last step's event: three steps send 1 to 3, and the completion sends 4.
  SendStepEvent(type, Step + 1);
  HideDialogueAndHand();
  if (cover) cover->Hide();
  SetItemLockState(true);
  // Must be cleared before the queue is served; otherwise StartTutorial would see a running
  // tutorial and put the type straight back into the queue.
  isActive_ = false;
  if (!queued_.empty()) {
    const TutorialType next = queued_.front();
    queued_.pop_front();
    StartTutorial(next, -1);
  }
  // The badge the lock hid shows again for the cash of now, whichever
  // tutorial ends (none follows it): otherwise it stays hidden until the cash
  // next changes.
  if (GameManager* hub = GameManager::instance(); hub && hub->buildingIconManager && !IsActive())
    hub->buildingIconManager->CheckForAvailableBuild(Data().GetTotalMoney());
}

// ---- showing a step ------------------------------------------------------------------------

std::shared_ptr<TutorialManager::StepView> TutorialManager::BeginView() const {
  // Shared between the step script and the waiting display, so a callback can still move the
  // anchors after ShowStep was called.
  auto view = std::make_shared<StepView>();
  view->box = defaultAnchor;
  view->hand = defaultAnchor;
  return view;
}

// Takes the middle of the node's world rectangle: x 100 with width 200 and y 40 with height 60
// give (200, 70). A null transform or one without a RectTransform gives the default anchor.
engine::Vector2 TutorialManager::AnchorOf(const engine::Transform* transform) const {
  if (transform == nullptr) return defaultAnchor;
  if (auto* rect = transform->gameObject().GetComponent<engine::ui::RectTransform>()) {
    const engine::Rect r = rect->WorldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  return defaultAnchor;
}

// A delayed action takes the displayCor_ slot, which NextStep stops. Without a delay it runs
// before this method returns.
void TutorialManager::DelayForAction(float delay, Action action) {
  if (delay > 0) {
    StartCoroutine(displayCor_, DelayRoutine(delay, std::move(action)));
  } else {
    action();
  }
}

engine::Routine TutorialManager::DelayRoutine(double delay, Action action) {
  co_await engine::Wait(delay);
  action();
}

// Started without a handle, so nothing here can stop it alone. An action that only makes sense in
// one step has to check the step itself when it runs.
void TutorialManager::After(double delay, Action action) {
  StartCoroutine(DelayRoutine(delay, std::move(action)));
}

void TutorialManager::ShowStep(float delay, std::shared_ptr<StepView> view) {
  if (!activeTutorialData) return;
  const int count = int(activeTutorialData->StepsData.size());
  if (count == 0) return;
  // The step's configuration as it was when the step began.
  const auto config = activeTutorialData->StepsData[std::size_t(std::clamp(Step, 0, count - 1))];
  DelayForAction(delay, [this, view, config] {
    SetButtonSkip();
    if (_dialogueBoxScript)
      _dialogueBoxScript->LoadDialogueBox(config.Dialogue, view->box, config.BoxOffset,
                                          config.hasSkip);
    if (config.hasHand && _tutorialHandScript)
      _tutorialHandScript->LoadHand(view->hand, config.HandOffset);
    // The hole over a button wins, then the full cover for steps that wait for the continue
    // button. Otherwise the cover is hidden and leaves the screen free for input.
    if (cover) {
      if (view->pointed != nullptr)
        cover->ShowAround(view->pointed);
      else if (config.hasSkip)
        cover->ShowFull();
      else
        cover->Hide();
    }
  });
}

void TutorialManager::SetButtonSkip() {
  if (!activeTutorialData) return;
  const int count = int(activeTutorialData->StepsData.size());
  // Pulls a Step past the end back to the last one. With an empty list it becomes -1, which the
  // test below turns into a hidden button.
  Step = std::min(Step, count - 1);
  const bool skip = Step >= 0 && activeTutorialData->StepsData[std::size_t(Step)].hasSkip;
  if (SkipBtn) SkipBtn->gameObject().SetActive(skip);
}

void TutorialManager::HideDialogueAndHand() {
  if (_tutorialHandScript) _tutorialHandScript->ResetHand();
  if (_dialogueBoxScript) _dialogueBoxScript->ResetPanel();
  if (cover) cover->Hide();
}

void TutorialManager::LoadHand(engine::Vector2 pos, engine::Vector2 offset) {
  if (_tutorialHandScript) _tutorialHandScript->LoadHand(pos, offset);
}

void TutorialManager::ResetHand() {
  if (_tutorialHandScript) _tutorialHandScript->ResetHand();
}

// ---- what the steps share ------------------------------------------------------------------

void TutorialManager::PresetDice(int first, int second) {
  if (diceManager) {
    diceManager->SetRollNumber1(first);
    diceManager->SetRollNumber2(second);
  }
}

void TutorialManager::SetRollButtonGate(bool canRoll) {
  if (bottomGameplayMenu && bottomGameplayMenu->BtnRollDice)
    bottomGameplayMenu->BtnRollDice->CanRoll(canRoll);
}

void TutorialManager::AddStepListener(engine::ui::Button* button, Action action) {
  if (!button) return;
  // The id returned by AddListener is kept, since removing a listener needs both the button and
  // the id.
  stepListeners_.emplace_back(button, button->onClick.AddListener(std::move(action)));
}

// The list holds plain button pointers, so this has to run while those buttons still exist.
void TutorialManager::RemoveStepListeners() {
  for (auto& [button, id] : stepListeners_) button->onClick.RemoveListener(id);
  stepListeners_.clear();
}

// ---- the HUD lock --------------------------------------------------------------------------

void TutorialManager::SetItemLockState(bool state) {
  // `state` is true for unlocked and false for locked, the reverse of what the method's name
  // suggests. Missing buttons are skipped, so a partly built HUD can be locked too.
  auto set = [state](engine::ui::Button* button) {
    if (button) button->SetInteractable(state);
  };
  if (UiManager* ui = UiManager::instance()) {
    if (TopMenu* top = ui->topMenu) {
      set(top->MenuBtn);
      set(top->ShopBtn);
      set(top->NetworthBtn);
    }
    if (LeftMenu* left = ui->leftMenu) {
      set(left->ShopBtn);
      set(left->diceSpecialBtn);
      set(left->moneySpecialBtn);
    }
  }
  if (BottomGameplayMenu* bar = bottomGameplayMenu) {
    set(bar->BtnBuild);
    set(bar->BtnDailyReward);
    set(bar->BtnAlbum);
    set(bar->BtnFriends);
    set(bar->BtnMultiDice);
  }
  GameManager* hub = GameManager::instance();
  if (hub && hub->nextHeistController) hub->nextHeistController->NextHeistIconActivation(state);
  // The roll gate follows the lock, so every step that wants a roll from a locked HUD has to open
  // it again.
  SetRollButtonGate(state);
  // The build badge is held back while the HUD is locked (it is not
  // recomputed while a tutorial runs).
  if (!state && hub && hub->buildingIconManager)
    hub->buildingIconManager->SetBuildIconState(false, 0);
}

// ---- developer shortcut --------------------------------------------------------------------

void TutorialManager::SkipAllTutorial() {
  // Each entry is saved as a finished run would leave it, with the step equal to the number of
  // steps. The seen keys below are separate from this list and are set even without a
  // configuration.
  if (tutorialDataSO)
    for (const StepsInfo& info : tutorialDataSO->TutorialData)
      UpdateTutorialInfo(info.tutorialType, int(info.StepsData.size()), true, true);
  DataManager& data = Data();
  data.SetSeeIntroTutorial();
  data.SetSeeShutdownTutorial();
  data.SetSeeShieldTutorial();
  data.SetSeeHeistTutorial();
  data.SetSeeFinishTotalDiceTutorial();
  data.SetSeeLevelupTutorial();
  data.SetActiveGameMultiplierKey();
  data.SetSeeGameMultiplierTutorial();
  data.SetSeeAlbumTutorial();
  data.SetControlRollTutorial(0);
}

}  // namespace game

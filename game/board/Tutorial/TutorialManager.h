#pragma once
// The data-driven tutorials: each is a list of steps from the configuration
// (a Persian dialogue, box and hand offsets, a continue button, a pointing
// hand). The manager starts, steps and completes them, keeps their progress in
// the "TutorialInfo" document, resumes an interrupted one after a restart,
// locks the HUD while one runs and sends each step's analytics event. What
// each tutorial does step by step is in TutorialSteps*.cpp.
//
// States: idle -> starting (0.01 s) -> running at `Step` -> completed -> idle.
// A start while one runs waits in a queue until that one completes, so a
// running tutorial always reaches its completion.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Data/IDataSaveable.h"
#include "game/core/Data/TutorialInfo.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/config/TutorialDataSO.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace game {

class BottomGameplayMenu;
class DataManager;
class DialogueBoxScript;
class IBoardManager;
class DiceManager;
class PawnController;
class PawnSelectionTutorial;
class TutorialCover;
class TutorialHandScript;

class TutorialManager : public engine::Component, public ITutorialManager, public IDataSaveable {
 public:
  using TutorialInfo = game::TutorialInfo;
  using StepsInfo = config::TutorialDataSO::TutorialInfo;
  using Action = std::function<void()>;

  static constexpr double kStartDelaySeconds = 0.01;
  static constexpr const char* kSkipButtonName = "TutorialSkipBtn";

  // ---- scene references ----
  DialogueBoxScript* _dialogueBoxScript = nullptr;
  TutorialHandScript* _tutorialHandScript = nullptr;
  // The dimmed cover with its hole over the pointed button.
  TutorialCover* cover = nullptr;
  engine::ui::Button* SkipBtn = nullptr;
  PawnSelectionTutorial* pawnSelectionTutorial = nullptr;
  // Board siblings the steps drive.
  PawnController* pawnController = nullptr;
  DiceManager* diceManager = nullptr;
  IBoardManager* boardManager = nullptr;
  BottomGameplayMenu* bottomGameplayMenu = nullptr;
  // The default anchor of the box and the hand, a point of the canvas.
  engine::Vector2 defaultAnchor{540, 1180};

  // ---- state ----
  const config::TutorialDataSO* tutorialDataSO = nullptr;
  std::map<TutorialType, const StepsInfo*> tutorialDictionary;
  const StepsInfo* activeTutorialData = nullptr;
  std::shared_ptr<std::vector<TutorialInfo>> tutorialInfoJson;
  int Step = 0;
  Action levelUpTutorialComplete;

  // ---- ITutorialManager ----
  void Initialize() override;
  void StartTutorial(TutorialType type, int step) override;
  // True from the start's call on, through its short wait, to the completion.
  bool IsActive() const override { return isActive_ || starting_; }
  void NextStep() override;
  void StartMultiplierTutorial() override;
  void StartLevelUpTutorial(Action afterTutorial) override;
  void HideDialogueAndHand() override;
  void LoadHand(engine::Vector2 pos, engine::Vector2 offset) override;
  void ResetHand() override;
  void SkipAllTutorial() override;
  // The shutdown's and the heist's ends as the completion saves them: the
  // progress entry completed, the seen key, the next tutorial's turn.
  void SaveCompletionAhead() override;

  // ---- IDataSaveable ----
  void LoadData() override;
  void SaveData() override;
  void CreateData() override;

  void TutorialCompleted();
  void SetItemLockState(bool state);
  // Runs `action` after `delay` seconds (at once for 0 or less). One display
  // waits at a time; NextStep drops a display still waiting.
  void DelayForAction(float delay, Action action);
  void SetButtonSkip();
  void CheckTutorialActivation();
  void UpdateTutorialInfo(TutorialType tutorialType, int currentStep, bool isStarted,
                          bool isCompleted);
  void PopulateTutorialDictionary();

  // The type of the running (or last run) tutorial.
  TutorialType ActiveType() const;
  // Tutorials waiting for the running one to complete.
  const std::deque<TutorialType>& QueuedTutorials() const { return queued_; }
  // The entry of a type in the progress list; none when it has none.
  const TutorialInfo* Progress(TutorialType type) const;
  // The design event's name of a type for a step number.
  static std::string StepEventName(TutorialType type, int number);

  // ---- what the step scripts share ----
  // Where a step shows its box and hand and what it points at; the script
  // may move them until the display runs.
  struct StepView {
    engine::Vector2 box;
    engine::Vector2 hand;
    engine::GameObject* pointed = nullptr;  // the button under the hole
  };
  std::shared_ptr<StepView> BeginView() const;
  // Shows the current step's configuration after `delay`, at the view's
  // anchors at that moment.
  void ShowStep(float delay, std::shared_ptr<StepView> view);
  // A point of the canvas: the centre of a UI node, else the default anchor.
  engine::Vector2 AnchorOf(const engine::Transform* transform) const;
  // Runs `action` after `delay` seconds on the manager (not dropped by NextStep).
  void After(double delay, Action action);
  // The two faces of the next throw while "ControlRollTutorialKey" is 1.
  void PresetDice(int first, int second);
  // The roll button's own gate.
  void SetRollButtonGate(bool canRoll);
  DataManager& Data();
  // The number of steps of the running (or last run) tutorial.
  int StepCount() const;
  // Closes the cloud transition that a raid scene left over the screen.
  void CloseTransitionPanel();
  // Where the centre of board tile `index` shows on the screen, through the
  // active camera; none without the board or the UI.
  std::optional<engine::Vector2> TileScreenPoint(int index) const;
  // The hand at the multiplier's text and the hole over the roll button.
  void PointAtRollButton(StepView& view);

 private:
  engine::Routine StartAfterDelay(TutorialType type, int step);
  engine::Routine DelayRoutine(double delay, Action action);
  void SpecialTutorialAction(TutorialType type);
  void SendStepEvent(TutorialType type, int number);
  void ResetAllLocalData();
  void ResumeChainAt(TutorialType type, int tile);
  bool StepEventFollowsActions(TutorialType type) const;

  // The step scripts, one per tutorial.
  void IntroSteps(int step);
  void ShutdownSteps(int step);
  void ShieldSteps(int step);
  void HeistSteps(int step);
  void LevelupSteps(int step);
  void GameMultiplierSteps(int step);
  void FinishedTotalDiceSteps(int step);
  void AlbumSteps(int step);
  // The completion effects of each type.
  void CompletionEffects(TutorialType type);
  // Listeners the steps add to HUD buttons, removed at the completion.
  void AddStepListener(engine::ui::Button* button, Action action);
  void RemoveStepListeners();

  bool isActive_ = false;
  bool starting_ = false;
  std::deque<TutorialType> queued_;
  engine::RoutineHandle startCor_;
  engine::RoutineHandle displayCor_;
  std::vector<std::pair<engine::ui::Button*, int>> stepListeners_;
};

}  // namespace game

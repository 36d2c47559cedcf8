#pragma once
// The jail mini-game on the board. Landing on the jail tile gives up to three
// rolls of two dice: a double frees the player and pays dice (the face x the
// multiplier x the city's dice factor), three rolls without one cost the
// city's fine. Which roll (if any) is the double is decided on entering. The
// jail's panel covers the board's menus, and the roll gate stays closed from
// the landing until the jail has finished.
//
// The jail is kept in the preferences store ("JailState": the fine, the dice
// factor, the roll that escapes and the failed rolls so far) from the
// landing to the commit that pays or fines, so a process stopped in jail is
// back in jail at the next start with the same rolls left.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/board/Board/AnimState.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class DiceManager;

class JailManager : public engine::Component {
 public:
  static constexpr const char* kJailStateKey = "JailState";
  // Up to this city level the player escapes with the higher chance.
  static constexpr int kEasyEscapeLastCity = 8;
  static constexpr float kEasyEscapeChance = 0.7f;
  static constexpr float kHardEscapeChance = 0.3f;

  // ---- views (set by the build) ----
  engine::GameObject* panel = nullptr;
  engine::GameObject* bottomPanel = nullptr;
  engine::GameObject* rollPanel = nullptr;  // holds the jail's roll button
  engine::GameObject* winPanel = nullptr;
  engine::GameObject* losePanel = nullptr;
  engine::GameObject* whistleObject = nullptr;
  // The board's dice, shown again at the next board throw (a sibling).
  DiceManager* diceManager = nullptr;
  engine::ui::Button* rollButton = nullptr;
  engine::ui::Text* multiplierText = nullptr;
  engine::ui::Text* rewardText = nullptr;
  engine::ui::Text* penaltyText = nullptr;
  engine::ui::Text* chancesRemainingText = nullptr;
  // The two jail dice and what they show.
  AnimState firstDice;
  AnimState secondDice;
  engine::ui::Text* firstDiceText = nullptr;
  engine::ui::Text* secondDiceText = nullptr;
  AnimState jailBar;
  engine::GameObject* jailBarObject = nullptr;
  AnimState jailPanelAniamtor;  // "open", "win", "lose", "close"
  AnimState botJailPanelAnimator;
  engine::ui::Image* multiPlierImage = nullptr;
  std::string normalMultiPlierSP = "jail/multi_normal";
  std::string maxMultiPlierSP = "jail/multi_max";
  std::string hRNormalMultiPlierSP = "jail/multi_highroller";
  std::string hRMaxMultiPlierSP = "jail/multi_highroller_max";
  std::string multiplierBadge;  // the badge shown now

  // ---- state ----
  int32_t MaxTries = 3;
  int32_t currentTries = 0;
  int32_t diceMulti = 1;
  int32_t escapeTurn = -1;
  uint64_t penalty = 0;
  bool canRoll = false;
  // From the landing until the roll gate is re-opened.
  bool inJail = false;

  // The escape roll for a draw `u` in city `cityLevel`: 0 to 2 drawn from
  // `turn`, or -1 for none.
  static int32_t DecideEscapeTurn(float u, int cityLevel, int turn);
  // "3 فرصت مونده" and so on: the chances left.
  static std::string ChancesRemainingText(int chances);

  void GotoJail(uint64_t penalty, int32_t diceMulti);
  // The jail's roll (its button, and auto-roll); ignored while canRoll is false.
  void RollForJail();
  void CheckForWin(int firstRoll, int secondRoll);
  void GetOutOfJailFree(int rolledNumebr);
  void GetOutOfJailWithMoney();

  struct SavedJail {
    uint64_t penalty = 0;
    int32_t diceMulti = 1;
    int32_t escapeTurn = -1;
    int32_t currentTries = 0;
  };
  std::optional<SavedJail> ReadSavedJail();

 protected:
  void Start() override;

 private:
  void Enter(uint64_t penalty, int32_t diceMulti, int32_t escapeTurn, int32_t currentTries);
  void ShowBadge();
  void SetBoardMenus(bool shown);
  void SaveJail();
  engine::Routine PanelShow();
  engine::Routine Roll(int first, int second);
  engine::Routine ShowDice(int firstRoll, int secondRoll);
  engine::Routine FinishJailIE(double initialDelay);
  engine::Routine ResumeSavedJail();

  engine::RoutineHandle showCor_;
  engine::RoutineHandle rollCor_;
  engine::RoutineHandle finishCor_;
};

}  // namespace game

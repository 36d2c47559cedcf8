#pragma once
// The cash-grab mini-game: after its opening the player taps the grab
// button, bank notes fall across the panel in a shuffled order (a pause
// after every 15th), each tap collects a note's value, and when every note
// is tapped or gone the total counts up, is multiplied by the dice
// multiplier and is paid by the claim button, once.
//
// Names for input scripts: "TapToGrabButton", each note "CashNote", the
// claim "ClaimButton".

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/image/Color.h"
#include "engine/routine/Routine.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

class CashGrabCash;

class CashGrabGamePlay : public BasePanel {
 public:
  uint64_t totallReward = 0;
  std::vector<uint64_t> _cashScores;
  int _multiPlier = 1;
  int itemsLeft = 0;
  bool _isMaxMulti = false;
  bool canGrab = false;
  bool isInClaimReward = false;
  std::vector<int> _cashToInstatiate;
  std::function<void()> _doAfter;
  std::function<void()> _settle;

  engine::GameObject* cashParentTransform = nullptr;  // the note area
  engine::GameObject* amountLayer = nullptr;          // tapped amounts, over the notes
  engine::GameObject* character = nullptr;            // cheers the money rain on
  engine::ui::Button* tabToGrabButton = nullptr;
  engine::ui::Button* claimButton = nullptr;
  engine::GameObject* botPanel = nullptr;  // holds the claim button
  engine::GameObject* resultDisplay = nullptr;
  engine::ui::Text* rewardWonText = nullptr;
  engine::ui::Text* multiPlierText = nullptr;
  engine::ui::Text* descriptionText = nullptr;
  // Note look per colour.
  std::vector<engine::Color> noteColors;

  // `settle` runs right before the claim's payout is saved (in its commit).
  void InstantiateItem(std::vector<int> notes, std::vector<uint64_t> values, int multiplier,
                       bool isMaxMulti, std::function<void()> doAfter,
                       std::function<void()> settle = {});
  void StartGrab();
  void ClickOnCash(CashGrabCash& note);
  // Counts one note as gone.
  void GoneOffScreen();
  void Claim();

  // Notes whose extra pause followed them (the indices), for tests.
  std::vector<int> pausesAfter;
  // The amount the claim paid last.
  uint64_t lastPaid = 0;
  bool ResultShown() const { return resultShown_; }

 protected:
  void Start() override;

 private:
  engine::Routine Opening();
  engine::Routine GrabSequence();
  engine::Routine DropNotes();
  engine::Routine ResultDisplay();
  engine::Routine ClaimSequence();
  engine::Routine UpdateMoneyValue(uint64_t startValue, uint64_t endValue);
  void FinishCheck();
  void SpawnNote(int colour);
  // The tapped note's amount, floating up from where it was.
  void ShowTapAmount(const CashGrabCash& note, uint64_t value);

  engine::RoutineHandle flowCor_;
  engine::RoutineHandle dropCor_;
  engine::RoutineHandle resultCor_;
  bool resultShown_ = false;
};

}  // namespace game

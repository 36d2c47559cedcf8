// Pawns: the owned list with the hat rule, the shelf showing the owned pawns
// with the active one ticked, a choice on it swapping the figure on the board,
// a duplicate gain that changes nothing but is still reported, the theme
// lookup's fallback and the intro's pawn choice advancing the intro once.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/CharacterPawn/PawnController.h"
#include "game/board/CharacterPawn/PawnSelectionTutorial.h"
#include "game/board/CharacterPawn/PawnShelfItem.h"
#include "game/board/CharacterPawn/PawnShelfView.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/config/EnumTraits.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::config::PawnType;

game::PawnController& Pawns(BoardWorld& w) {
  return *w.parts().pawnController;
}
game::PawnShelfView& Shelf(BoardWorld& w) {
  return *Pawns(w)._view;
}

// The types in the filled slots, and which slot is ticked.
struct Shown {
  // Holds the filled slots only, while `ticked` is an index into the whole shelf; the two match as
  // long as the filled slots come first.
  std::vector<PawnType> slots;
  int ticked = -1;
  std::string count;
};

Shown ShelfShows(BoardWorld& w) {
  Shown s;
  const auto& items = Shelf(w).shelfItems;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An active pawn image is what marks a slot as filled; the ItemType of an empty slot is not
    // read.
    if (items[i]->pawnImage->gameObject().activeSelf()) s.slots.push_back(items[i]->ItemType);
    if (items[i]->IsSelected()) s.ticked = int(i);
  }
  s.count = Shelf(w).pawnCountText->text();
  return s;
}

class CountingTutorial : public game::ITutorialManager {
 public:
  void NextStep() override { ++steps; }
  int steps = 0;
};

WorldOptions WithState(std::function<void(platform::PlayerPrefs&)> state) {
  WorldOptions o;
  o.savedState = std::move(state);
  return o;
}

class PawnTest : public BoardTest {
 protected:
  // A first install in the fixture's folder.
  BoardWorld& StartFresh(WorldOptions options = {}) {
    // The old world has to end before its folder is removed, so that it does not go on working
    // with deleted files. References from an earlier Start or StartFresh are dead after this.
    world_.reset();
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    return Start(std::move(options));
  }
};

TEST_F(PawnTest, AFreshShelfShowsTheHatAloneAndAChosenCarReplacesIt) {
  auto& w = Start();
  Pawns(w).OpenViewPanel();
  ASSERT_TRUE(Shelf(w).IsShown());
  Shown s = ShelfShows(w);
  EXPECT_EQ(s.slots, std::vector<PawnType>{PawnType::Hat});
  EXPECT_EQ(s.ticked, 0);
  EXPECT_EQ(s.count, "1");
  Shelf(w).ClosePanel();
  w.engine().RunFor(1);

  // The intro's choice of the car on a fresh install (the shelf's hat is
  // saved once the shelf has shown it): the car alone.
  auto& again = StartFresh();
  // Gaining the car while there is only the default hat replaces the hat, so one slot and the
  // count "1" remain.
  Pawns(again).GetNewPawn(PawnType::Car);
  Pawns(again).ChangeActivePawn(PawnType::Car);
  Pawns(again).OpenViewPanel();
  s = ShelfShows(again);
  EXPECT_EQ(s.slots, std::vector<PawnType>{PawnType::Car}) << "the hat is no longer owned";
  EXPECT_EQ(s.ticked, 0);
  EXPECT_EQ(s.count, "1");
}

TEST_F(PawnTest, ChoosingAnotherPawnSwapsTheFigureOnItsTileAndTheActiveOneDoesNothing) {
  // A start away from tile 0, so that the check at the end can tell a figure kept on its tile from
  // one put back at the start.
  auto& w = Start(WithState([](platform::PlayerPrefs& p) { p.SetInt("CharacterTileIndex", 7); }));
  Pawns(w).GetNewPawn(PawnType::Car);
  Pawns(w).GetNewPawn(PawnType::Dog);
  Pawns(w).ChangeActivePawn(PawnType::Car);
  Pawns(w).OpenViewPanel();
  Shown s = ShelfShows(w);
  EXPECT_EQ(s.slots, (std::vector<PawnType>{PawnType::Car, PawnType::Dog}));
  EXPECT_EQ(s.ticked, 0);

  // The active pawn: nothing, the shelf stays open.
  Shelf(w).shelfItems[0]->ClickOnItem();
  w.engine().RunFor(1);
  EXPECT_TRUE(Shelf(w).IsShown());
  EXPECT_FALSE(Pawns(w).IsChangingPawn());
  // A slot never filled ignores taps.
  Shelf(w).shelfItems[5]->ClickOnItem();
  // Only slots 0 and 1 are filled here, so the tap on slot 5 must leave the car active.
  EXPECT_EQ(Pawns(w).GetActivePawnType(), PawnType::Car);

  // Kept to compare the address only; after the swap it must not be used to reach the old figure.
  game::CharacterManager* before = Pawns(w).activePawn;
  Shelf(w).shelfItems[1]->ClickOnItem();
  // The choice is stored at once, while the figure on the board follows with the swap, hence the
  // wait before the checks on the new figure.
  EXPECT_EQ(Pawns(w).GetActivePawnType(), PawnType::Dog);
  EXPECT_EQ(Pawns(w).activePawn, before) << "the figure changes only with the swap";
  ASSERT_TRUE(w.engine().RunUntil([&] { return !Pawns(w).IsChangingPawn(); }, 5));
  EXPECT_FALSE(Shelf(w).IsShown());
  EXPECT_NE(Pawns(w).activePawn, before);
  EXPECT_EQ(Pawns(w).shownPawnType, PawnType::Dog);
  EXPECT_EQ(w.board().CharacterTileStand, 7);
  EXPECT_TRUE(w.hub().canRollAgain) << "the shelf's swap holds no roll";
}

TEST_F(PawnTest, ADuplicateGainChangesNothingButIsReported) {
  auto& w = Start();
  Pawns(w).GetNewPawn(PawnType::Duck);
  Pawns(w).GetNewPawn(PawnType::Duck);
  EXPECT_EQ(w.data().PawnJson->UnlockedPawnIndexes, std::vector<int>{int(PawnType::Duck)});
  EXPECT_TRUE(w.LogContains("You already unlocked pawn index 9"));
  const auto sent = w.sdk().Named("InventoryInteraction/UnlockPawn");
  // Two events for one unlock; the second still lists the duck once.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].body["Body"]["Pawn"], "Duck");
  EXPECT_EQ(sent[1].body["Body"]["Pawns"], (std::vector<std::string>{"Duck"}));
}

TEST_F(PawnTest, AThemeOutsideTheTableIsTheHats) {
  auto& w = Start();
  const auto* hat = Pawns(w).GetPawnTheme(PawnType::Hat);
  ASSERT_NE(hat, nullptr);
  // Pointers are compared, so the fallback has to hand back the hat's own entry and not a copy.
  EXPECT_EQ(Pawns(w).GetPawnTheme(PawnType::None), hat);
  EXPECT_EQ(Pawns(w).GetPawnTheme(static_cast<PawnType>(99)), hat);
  EXPECT_TRUE(w.LogContains("Index out of range for pawn theme."));
  // The table is indexed by the enum value; Penguin stands at 11.
  EXPECT_EQ(Pawns(w).GetPawnTheme(PawnType::Penguin)->persianName,
            w.assets().pawnDataSO.pawnTheme[11].persianName);
}

TEST_F(PawnTest, TheIntrosChoiceGainsAndActivatesThePawnAndAdvancesOnceForADoubleTap) {
  for (PawnType type : {PawnType::Hat, PawnType::Car, PawnType::Penguin}) {
    SCOPED_TRACE(std::string(game::config::EnumName(type)));
    // A fresh install for each pawn, or the list of owned pawns would still hold the ones chosen
    // before.
    auto& w = StartFresh();
    CountingTutorial tutorial;
    game::PawnSelectionTutorial& choice = *w.parts().pawnSelectionTutorial;
    // The counter lives only for this round of the loop, so the panel's own manager is kept here
    // and put back at the end of the round.
    game::ITutorialManager* own = choice.tutorialManager;
    choice.tutorialManager = &tutorial;
    choice.OpenPanel();
    engine::ui::Button* button = type == PawnType::Hat   ? choice.firstOptionPawn
                                 : type == PawnType::Car ? choice.secondOptionPawn
                                                         : choice.thirdOptionPawn;
    button->onClick.Invoke();
    button->onClick.Invoke();
    // A third tap, on the hat's button, must neither add the hat to a chosen car or penguin nor
    // change the choice.
    choice.firstOptionPawn->onClick.Invoke();
    ASSERT_TRUE(w.engine().RunUntil([&] { return tutorial.steps > 0; }, 2));
    ASSERT_TRUE(w.engine().RunUntil([&] { return !Pawns(w).IsChangingPawn(); }, 5));
    // A further second gives a late second NextStep time to show up; checking right after the
    // first step could miss it.
    w.engine().RunFor(1);
    EXPECT_EQ(tutorial.steps, 1) << "the intro advanced more than once";
    EXPECT_EQ(Pawns(w).GetActivePawnType(), type);
    EXPECT_EQ(w.data().PawnJson->UnlockedPawnIndexes, std::vector<int>{int(type)});
    EXPECT_EQ(Pawns(w).shownPawnType, type);
    EXPECT_FALSE(choice.IsShown());
    choice.tutorialManager = own;
  }
}

}  // namespace
}  // namespace boardtest

/*
 * Exercises the two lists behind panel display: the open panels and the reserve queue of popups
 * waiting for their turn. Tests queue entries, open or close panels directly, and read from both
 * lists and the panels' flags what happened. Closing a panel is what usually moves the queue on,
 * so many tests open and close an ordinary panel merely to give it a try. Scene, transition lock
 * and sounds are set or read through the fixture's fakes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/ui/UiShellFixture.h"

using game::BasePanel;
using game::PanelBehavior;
using game::PanelPriority;
using game::ReservePanelInfo;
using game::SceneType;

namespace {

class PanelQueueTest : public uishelltest::UiShellFixture {
 protected:
  // Queues `panel` as an ordinary popup of `scene` that the queue opens itself.
  void Queue(BasePanel* panel, SceneType scene = SceneType::Board, bool activeNow = false) {
    // The last argument leaves the opening to the queue. With false the activation callback has to
    // open the panel itself, as a later test does.
    panels->AddPanelToReserve(ReservePanelInfo(panel, nullptr, scene, activeNow, true));
  }
  // An entry stays in the queue while its panel is shown, and isOpenAsReserve tells it apart from
  // those still waiting.
  BasePanel* Showing() const {
    for (const auto& entry : panels->ReservePanelList)
      if (entry.Panel->isOpenAsReserve) return entry.Panel;
    return nullptr;
  }
  // Closes the popup shown now, one after another, and names them in order.
  std::vector<std::string> ShowOrder() {
    std::vector<std::string> order;
    // Closing one popup lets the queue open the next before Showing() is asked again. The loop
    // ends when no entry is shown, so entries held back for another scene do not keep it running.
    while (BasePanel* shown = Showing()) {
      order.push_back(shown->gameObject().name());
      CloseNow(shown);
    }
    return order;
  }
};

TEST_F(PanelQueueTest, PopupsShowOneAtATimeByPriorityThenInQueueOrder) {
  struct Entry {
    std::string name;
    PanelPriority priority;
  };
  struct Case {
    std::string what;
    std::vector<Entry> queued;  // the first one opens at once: nothing is open
    std::vector<std::string> expected;
  };
  // In the second case A opens on being queued, before the others exist. Then D goes first as
  // Urgent, C and E follow as High in the order they were queued, and B comes last as Low.
  const std::vector<Case> cases = {
      {"equal priorities keep the queue order",
       {{"A", PanelPriority::Low}, {"B", PanelPriority::Low}, {"C", PanelPriority::Low}},
       {"A", "B", "C"}},
      {"a higher priority queued later goes before lower ones queued earlier",
       {{"A", PanelPriority::Low},
        {"B", PanelPriority::Low},
        {"C", PanelPriority::High},
        {"D", PanelPriority::Urgent},
        {"E", PanelPriority::High}},
       {"A", "D", "C", "E", "B"}},
      {"unknown ranks last",
       {{"A", PanelPriority::Unknown}, {"B", PanelPriority::Unknown}, {"C", PanelPriority::Medium}},
       {"A", "C", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the case text in the name keeps panels of different cases
    // apart in a failure message.
    for (const Entry& e : c.queued) Queue(MakePanel(c.what + "/" + e.name, e.priority));
    std::vector<std::string> expected;
    for (const std::string& name : c.expected) expected.push_back(c.what + "/" + name);
    EXPECT_EQ(ShowOrder(), expected);
    // Besides ending this case, an empty queue and list are what let the first entry of the next
    // case open at once.
    EXPECT_TRUE(panels->ReservePanelList.empty());
    EXPECT_FALSE(panels->showingReservePanel);
    EXPECT_TRUE(Open().empty());
  }
}

TEST_F(PanelQueueTest, ThePriorityIsReadWhenTheEntrysTurnComes) {
  BasePanel* a = MakePanel("A", PanelPriority::Low);
  BasePanel* b = MakePanel("B", PanelPriority::Low);
  BasePanel* c = MakePanel("C", PanelPriority::Medium);
  Queue(a);
  Queue(b);
  Queue(c);
  // B was queued as Low and is raised while A is showing. Sorting by the priority at queueing time
  // would give A, C, B instead.
  b->PriorityLevel = PanelPriority::Critical;
  EXPECT_EQ(ShowOrder(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(PanelQueueTest, EntriesForAnotherSceneWaitAndHoldBackTheAllClosedActions) {
  BasePanel* buildOffer = MakePanel("BuildOffer", PanelPriority::Urgent);
  BasePanel* shop = MakePanel("Shop");
  int allClosed = 0;
  Queue(buildOffer, SceneType::Build);
  EXPECT_EQ(Showing(), nullptr);
  // The queue still holds the Build entry, so this action must wait until that entry has been
  // shown and closed, not just until no panel is open.
  panels->AddOnAllPanelsClosedAction([&] { ++allClosed; });
  panels->AddOnAllPanelsClosedAction(nullptr);  // absent actions are skipped

  shop->OpenPanel();
  CloseNow(shop);
  EXPECT_EQ(allClosed, 0) << "something is still queued";
  EXPECT_FALSE(buildOffer->IsShown());

  // In the Build scene the entry shows at the next close there.
  scenes.scene = SceneType::Build;
  // Setting the scene above opens nothing in this test. It is the close of the shop that makes the
  // queue look again, and the waiting entry now fits.
  shop->OpenPanel();
  CloseNow(shop);
  EXPECT_TRUE(buildOffer->IsShown());
  EXPECT_EQ(allClosed, 0);
  CloseNow(buildOffer);
  EXPECT_EQ(allClosed, 1);
  EXPECT_TRUE(panels->afterCloseAllPanels.empty());

  shop->OpenPanel();
  CloseNow(shop);
  EXPECT_EQ(allClosed, 1) << "an action runs once";
}

TEST_F(PanelQueueTest, ActiveNowTriesAtOnceButNeverShowsTwoPopups) {
  BasePanel* first = MakePanel("First", PanelPriority::Low);
  BasePanel* urgent = MakePanel("Urgent", PanelPriority::Urgent);
  BasePanel* later = MakePanel("Later", PanelPriority::Medium);
  Queue(first);
  // ActiveNow makes the queue try at once, but First is itself a queued popup on display, so
  // Urgent has to wait for it to close.
  Queue(urgent, SceneType::Board, true);
  EXPECT_EQ(Open(), (std::vector<std::string>{"First"}));
  Queue(later);
  EXPECT_EQ(ShowOrder(), (std::vector<std::string>{"First", "Urgent", "Later"}));

  // Over a panel opened by a button, ActiveNow shows the popup at once.
  BasePanel* shop = MakePanel("Shop");
  shop->OpenPanel();
  // First was closed by ShowOrder() and can be queued again. The shop was opened directly and is
  // not a queued popup, so it does not block an ActiveNow entry.
  Queue(first, SceneType::Board, true);
  EXPECT_EQ(Open(), (std::vector<std::string>{"Shop", "First"}));
}

TEST_F(PanelQueueTest, WithoutActiveNowAPopupWaitsForOpenPanelsAndTheTransitionLock) {
  BasePanel* shop = MakePanel("Shop");
  BasePanel* popup = MakePanel("Popup", PanelPriority::High);
  shop->OpenPanel();
  Queue(popup);
  EXPECT_FALSE(popup->IsShown());

  scenes.transit = false;  // a scene transition runs
  // This close would normally release the popup. Under the lock the entry must stay queued and not
  // be lost, which the second half of the test relies on.
  CloseNow(shop);
  EXPECT_FALSE(popup->IsShown());

  scenes.transit = true;
  // Another open and close gives the queue its next chance once the lock is lifted.
  shop->OpenPanel();
  CloseNow(shop);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_TRUE(popup->isOpenAsReserve);
}

TEST_F(PanelQueueTest, OnlyCloseOnNewPanelClosesUnderANewPanel) {
  // Maps each behaviour to whether panel A is expected to be gone after B opens over it.
  const std::map<PanelBehavior, bool> closes = {{PanelBehavior::CloseOnNewPanel, true},
                                                {PanelBehavior::StayOpen, false},
                                                {PanelBehavior::CloseAfterTimeout, false},
                                                {PanelBehavior::ManualHandle, false}};
  for (const auto& [behavior, closed] : closes) {
    SCOPED_TRACE(int(behavior));
    BasePanel* a = MakePanel("A", PanelPriority::Unknown, behavior);
    BasePanel* b = MakePanel("B");
    a->OpenPanel();
    a->OpenPanel();  // again on top: not closed by itself
    EXPECT_FALSE(a->IsClosing());
    b->OpenPanel();
    EXPECT_EQ(Open(), (std::vector<std::string>{"A", "B"})) << "listed until its close has run";
    // Half a second gives a deferred close time to finish. CloseAfterTimeout must still be showing
    // then, so another panel opening is not what closes it.
    RunFor(0.5);
    EXPECT_EQ(a->IsShown(), !closed);
    const std::vector<std::string> stillOpen =
        closed ? std::vector<std::string>{"B"} : std::vector<std::string>{"A", "B"};
    EXPECT_EQ(Open(), stillOpen);
    // Both are closed whatever the outcome, so the next behaviour starts with an empty list.
    CloseNow(a);
    CloseNow(b);
  }
}

// The default behaviour's close hook opening the next panel: the closing
// panel is still listed on top then, and must not be closed again.
TEST_F(PanelQueueTest, ACloseHookThatOpensAnotherPanelRunsOnce) {
  for (const bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "the close routine" : "an immediate close");
    BasePanel* a = MakePanel("A", PanelPriority::Unknown, PanelBehavior::CloseOnNewPanel);
    BasePanel* b = MakePanel("B");
    int closes = 0;
    // Opening B from here meets A still on top with CloseOnNewPanel. Closing A once more would run
    // this hook again and raise the count above 1.
    a->OnClose = [&] {
      ++closes;
      b->OpenPanel();
    };
    a->OpenPanel();
    if (animated) {
      a->ClosePanel();
    } else {
      a->CompleteClose();
    }
    RunFor(1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(Open(), (std::vector<std::string>{"B"}));
    // The hook refers to variables that end with this round, so it is removed before they go.
    a->OnClose = nullptr;
    CloseNow(b);
  }
}

TEST_F(PanelQueueTest, APanelOpenedTwiceIsListedOnceAtTheEndAndLeavesWithOneClose) {
  BasePanel* a = MakePanel("A");
  BasePanel* b = MakePanel("B");
  a->OpenPanel();
  b->OpenPanel();
  // Reopening moves the panel from the front to the end, turning A, B into B, A. A second entry
  // for A would survive the single close below.
  a->OpenPanel();
  EXPECT_EQ(Open(), (std::vector<std::string>{"B", "A"}));
  CloseNow(a);
  EXPECT_EQ(Open(), (std::vector<std::string>{"B"}));
}

TEST_F(PanelQueueTest, AnExcludedPanelNeitherClosesTheTopPanelNorHoldsTheQueue) {
  BasePanel* top = MakePanel("Top", PanelPriority::Unknown, PanelBehavior::CloseOnNewPanel);
  BasePanel* overlay = MakePanel("Overlay");
  // Set before opening, since the flag decides whether the opening touches the list and the panel
  // on top.
  overlay->ExcludeFromPanelManagerActiveList = true;
  top->OpenPanel();
  overlay->OpenPanel();
  RunFor(0.5);
  EXPECT_TRUE(top->IsShown());
  EXPECT_EQ(Open(), (std::vector<std::string>{"Top"}));
  CloseNow(top);

  BasePanel* popup = MakePanel("Popup");
  // Queued without ActiveNow, it opens at once only because the list is empty. The overlay is
  // shown but does not count as open.
  Queue(popup);
  EXPECT_TRUE(popup->IsShown()) << "the excluded overlay is still shown";
  EXPECT_TRUE(overlay->IsShown());
}

TEST_F(PanelQueueTest, OpeningPlaysTheOpeningSoundUnlessAskedNotTo) {
  BasePanel* panel = MakePanel("A");
  panel->OpenPanel(false);
  EXPECT_TRUE(sound.played.empty());
  panel->OpenPanel(true);
  // The default argument behaves like true, and the sound plays although the panel is already
  // open. Hence two sounds for the three calls.
  panel->OpenPanel();
  EXPECT_EQ(sound.played, (std::vector<game::SoundType>{game::SoundType::General_OpenPop,
                                                        game::SoundType::General_OpenPop}));
}

TEST_F(PanelQueueTest, HooksRunAroundShowingAndHiding) {
  BasePanel* panel = MakePanel("A");
  std::vector<std::string> seen;
  // The hooks record the state they find: OnOpen comes before the panel is listed, AfterOpen once
  // it is shown, and OnClose after it has been hidden. Code in OnClose therefore cannot count on a
  // visible panel.
  panel->OnOpen = [&] {
    seen.push_back(std::string("OnOpen listed=") + (Open().empty() ? "0" : "1"));
  };
  panel->AfterOpen = [&] {
    seen.push_back(std::string("AfterOpen shown=") + (panel->IsShown() ? "1" : "0"));
  };
  panel->OnClose = [&] {
    seen.push_back(std::string("OnClose shown=") + (panel->IsShown() ? "1" : "0"));
  };
  panel->OpenPanel();
  CloseNow(panel);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"OnOpen listed=0", "AfterOpen shown=1", "OnClose shown=0"}));
}

TEST_F(PanelQueueTest, TheQueueStaysUsableWhenAnEntrysActivationDoesNotOpenItsPanel) {
  BasePanel* broken = MakePanel("Broken", PanelPriority::Urgent);
  BasePanel* next = MakePanel("Next", PanelPriority::Low);
  int activations = 0;
  // The activation only counts its call and opens nothing, although the last argument made it
  // responsible for opening. The queue must drop the entry and clear showingReservePanel, or later
  // popups would wait for a close that does not come.
  panels->AddPanelToReserve(ReservePanelInfo(
      broken, [&] { ++activations; }, SceneType::Board, false, false));
  EXPECT_EQ(activations, 1);
  EXPECT_TRUE(LogContains("was not opened by its activation"));
  EXPECT_FALSE(panels->showingReservePanel);
  Queue(next);
  EXPECT_TRUE(next->IsShown());
  EXPECT_EQ(activations, 1) << "the broken entry had its turn";

  // An activation that keeps the contract opens the panel itself.
  BasePanel* transition = MakePanel("Transition", PanelPriority::High);
  panels->AddPanelToReserve(ReservePanelInfo(
      transition,
      [transition] {
        // The flag is set before OpenPanel so that the panel counts as a queued popup from the
        // start, and its later close moves the queue on.
        transition->isOpenAsReserve = true;
        transition->OpenPanel(false);
      },
      SceneType::Board, false, false));
  CloseNow(next);
  EXPECT_TRUE(transition->IsShown());
  EXPECT_TRUE(panels->showingReservePanel);
  CloseNow(transition);
  EXPECT_FALSE(panels->showingReservePanel);
}

TEST_F(PanelQueueTest, AQueuedPopupMissingFromTheQueueIsLoggedAndTheQueueGoesOn) {
  BasePanel* stray = MakePanel("Stray");
  BasePanel* next = MakePanel("Next");
  BasePanel* shop = MakePanel("Shop");
  shop->OpenPanel();
  Queue(next);
  // Setting the flag by hand gives a panel that claims to come from the queue without having an
  // entry there.
  stray->isOpenAsReserve = true;
  stray->OpenPanel();
  CloseNow(stray);
  EXPECT_TRUE(
      LogContains("Could not find Stray in reserve panel List. but isOpenAsReserve was true."));
  EXPECT_TRUE(next->IsShown()) << "the queue runs after a queued popup closed, panels open or not";
}

TEST_F(PanelQueueTest, ADestroyedPanelLeavesTheListAndTheQueue) {
  BasePanel* shown = MakePanel("Shown");
  BasePanel* waiting = MakePanel("Waiting");
  BasePanel* next = MakePanel("Next");
  Queue(shown);
  Queue(waiting);
  // One destroyed panel is waiting and the other is on display, so both the queue and the open
  // list have to let go of their pointers. The frame afterwards lets the destruction run its
  // course before the lists are read.
  engine().Destroy(&waiting->gameObject());
  engine().Destroy(&shown->gameObject());
  Frame();
  EXPECT_TRUE(Open().empty());
  EXPECT_TRUE(panels->ReservePanelList.empty());
  Queue(next);
  EXPECT_TRUE(next->IsShown());
}

TEST_F(PanelQueueTest, APanelQueuedTwiceDropsTheEntryItWasShownFor) {
  // The reward panel is queued once per reward set, each for its own scene.
  BasePanel* panel = MakePanel("Rewards");
  int chestActivations = 0, boardActivations = 0;
  // The chest entry is queued first but waits for its scene, so the Board entry behind it is the
  // one shown. Removing the first entry that names this panel would drop the wrong one on close.
  panels->AddPanelToReserve(ReservePanelInfo(
      panel, [&] { ++chestActivations; }, SceneType::CommunityChest, false, true));
  panels->AddPanelToReserve(ReservePanelInfo(
      panel, [&] { ++boardActivations; }, SceneType::Board, false, true));
  ASSERT_TRUE(panel->IsShown());
  CloseNow(panel);
  ASSERT_EQ(panels->ReservePanelList.size(), 1u);
  EXPECT_EQ(panels->ReservePanelList[0].Scene, SceneType::CommunityChest)
      << "the entry still waiting for its scene is kept";
  scenes.scene = SceneType::CommunityChest;
  // No panel is open whose close could move the queue, so the test asks it directly after changing
  // the scene.
  panels->ActivateReservedPanels();
  EXPECT_TRUE(panel->IsShown());
  CloseNow(panel);
  EXPECT_TRUE(panels->ReservePanelList.empty());
  // The queue ran both callbacks although it also opened the panel itself, and each ran once, for
  // its own entry.
  EXPECT_EQ(boardActivations, 1);
  EXPECT_EQ(chestActivations, 1);
}

TEST_F(PanelQueueTest, WithoutAHubPanelsOpenAndCloseOutsideTheList) {
  // Removes the hub before the panel is used. With isOpenAsReserve set as well, both opening and
  // closing reach the steps that would normally involve the list and the queue, and must do
  // without them.
  engine::Registry::Clear<game::GameManager>();
  BasePanel* panel = MakePanel("Splash");
  panel->isOpenAsReserve = true;
  panel->OpenPanel();
  EXPECT_TRUE(panel->IsShown());
  EXPECT_TRUE(Open().empty());
  CloseNow(panel);
  EXPECT_FALSE(panel->IsShown());
}

}  // namespace

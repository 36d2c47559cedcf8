// The album's panels: set titles three to a row, progress counted in
// different cards and read right to left, the set page's cells (stars, the
// "+ n" badge, the completed mark), the close button that closes the set
// page first, the finished album opening its chest at once, the countdown
// that closes every album panel at its end, the set page's shrink on tall
// screens and the tutorial after the welcome panel.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/text/Bidi.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/events/Album/AlbumCardPrefab.h"
#include "game/events/Album/AlbumSetPanelResponsive.h"
#include "game/events/Album/AlbumSetTitlePrefab.h"
#include "game/events/Album/AlbumViewChestPanel.h"
#include "game/events/Album/AlbumViewPanel.h"
#include "game/events/Album/AlbumViewSet.h"
#include "game/ui/Panels/PanelManager.h"
#include "game/ui/Timer/TimerManager.h"
#include "tests/game/events/EventTestFixture.h"

namespace eventtest {
namespace {

using game::AlbumJsonData;
using State = game::IAlbumController::AlbumState;

// Set 0 complete and claimed, three copies of set 1's card 2, one of its card 0.
std::function<void(game::DataManager&)> Collection(double daysLeft = 5) {
  // The lambda captures daysLeft by value because it runs after Collection has returned.
  return [daysLeft](game::DataManager& data) {
    auto doc = std::make_shared<AlbumJsonData>();
    doc->AlbumVersion = 2;
    doc->IsAlbumActive = true;
    // A negative daysLeft puts the end before kStart, so the album is already out of time when the
    // game starts.
    doc->AlbumFinishTime = kStart.AddDays(daysLeft);
    doc->PlayerSets = {AlbumJsonData::AlbumSetModelInfo(0), AlbumJsonData::AlbumSetModelInfo(1)};
    doc->PlayerSets[0].RewardClaimed = true;
    // The arguments are set index, card index and number of copies: cards 0 to 5 of set 0, one
    // copy each.
    for (int i = 0; i < 6; ++i) doc->PlayerSets[0].SetCards.emplace_back(0, i, 1);
    doc->PlayerSets[1].SetCards = {{1, 2, 3}, {1, 0, 1}};
    data.AlbumJson = doc;
  };
}

// Counts direct children by their own active flag, so a row gives the same number whether or not
// the panel above it is open.
int ActiveChildren(engine::GameObject* row) {
  int n = 0;
  for (engine::Transform* child : row->transform().children())
    n += child->gameObject().activeSelf() ? 1 : 0;
  return n;
}

// One set is added to the configured six to leave a last row that is not full. The panel is never
// opened here: its titles are already built once the game has started.
TEST_F(EventTest, SevenSetsGiveRowsOfThreeThreeAndOne) {
  EventWorld& w = Start({.tweakConfig =
                             [](game::config::ConfigAssets& a) {
                               auto& sets = a.albumDataSO.albums[0].sets;
                               // A copy, not a reference: the edit below must leave the last
                               // configured set as it is.
                               auto extra = sets.back();
                               // Cards carry the position of their set. The added set lands at
                               // index 6, and without this its cards would still point to the set
                               // they were copied from.
                               for (auto& card : extra.cards) card.setIndex = 6;
                               sets.push_back(extra);
                             },
                         .documents = Collection()});
  game::AlbumViewPanel& panel = *w.album()._viewPanel;
  ASSERT_EQ(panel.AlbumSetsTitleList.size(), 7u);
  std::vector<int> rows;
  for (engine::GameObject* row : panel.rowParents)
    if (row->activeSelf()) rows.push_back(ActiveChildren(row));
  EXPECT_EQ(rows, (std::vector<int>{3, 3, 1}));
}

TEST_F(EventTest, TheAlbumPanelAndTheSetPageShowTheCollection) {
  EventWorld& w = Start({.documents = Collection()});
  game::AlbumController& album = w.album();
  game::AlbumViewPanel& panel = *album._viewPanel;
  album.OpenAlbumBtn();
  w.RunFor(0.3);
  ASSERT_TRUE(panel.IsShown());
  // 8 different cards of 36: three copies count once.
  EXPECT_EQ(panel.cardCollectionFillBarTxt->text(), "36/8");
  EXPECT_EQ(engine::text::VisualOrderUtf8(panel.cardCollectionFillBarTxt->text()), "8/36")
      << "read right to left: collected, then total";
  // 6 cards of set 0 plus 2 different ones of set 1 give 8 / 36, about 0.222, compared with a
  // tolerance because the fill is a float.
  EXPECT_NEAR(panel.cardCollectionFillBar->fillAmount, 8.0f / 36.0f, 1e-6);
  EXPECT_EQ(w.events->Count("AlbumPanel/ViewByClick"), 1);
  EXPECT_TRUE(w.hub().timerManager->IsRunning("Album"));
  // rfind from position 0 returning 0 means "starts with"; the time after the label changes as the
  // clock runs, so it is not compared.
  EXPECT_EQ(panel.timerTxt->text().rfind("زمان باقی مانده :", 0), 0u);
  EXPECT_TRUE(panel.pawnImage->gameObject().activeSelf()) << "the first completion pays a pawn";
  game::AlbumSetTitlePrefab& complete = *panel.AlbumSetsTitleList[0];
  game::AlbumSetTitlePrefab& started = *panel.AlbumSetsTitleList[1];
  EXPECT_TRUE(complete.Tik->activeSelf());
  EXPECT_FALSE(complete.ProgressBar->activeSelf());
  EXPECT_FALSE(started.Tik->activeSelf());
  // Two different cards of six, although four copies are held; the total is stored first here too.
  EXPECT_EQ(started.cardSetFillBarTxt->text(), "6/2");
  EXPECT_EQ(started.gameObject().name(), "AlbumSetTitle1");

  // Set 1's page: card 2 owned three times, card 0 once, the rest not.
  started.setTitleBtn->onClick.Invoke();
  w.RunFor(0.3);
  game::AlbumViewSet& page = *album._viewSet;
  ASSERT_TRUE(page.IsShown());
  ASSERT_EQ(page.cardsList.size(), 6u);
  EXPECT_TRUE(page.rewardSet->activeSelf());
  EXPECT_FALSE(page.setCompletedTik->activeSelf());
  // Cells are found by card index, not by the order of the saved list, where card 2 comes before
  // card 0.
  game::AlbumCardPrefab& thrice = *page.cardsList[2];
  game::AlbumCardPrefab& once = *page.cardsList[0];
  game::AlbumCardPrefab& missing = *page.cardsList[1];
  EXPECT_TRUE(thrice.cardCountObject->activeSelf());
  // The badge counts the copies beyond the first: 3 owned gives "+ 2", and a single copy hides it.
  EXPECT_EQ(thrice.cardCountTxt->text(), "+ 2");
  EXPECT_FALSE(once.cardCountObject->activeSelf());
  EXPECT_FALSE(missing.cardBtn->interactable());
  EXPECT_TRUE(thrice.cardBtn->interactable());
  // Gives the whole row of marks as one list, so a failure prints the full pattern and not just
  // one star.
  auto lit = [](const auto& marks) {
    std::vector<bool> on;
    for (engine::GameObject* mark : marks) on.push_back(mark->activeSelf());
    return on;
  };
  // Card 2 has two stars, card 1 one; only an owned card's stars are lit.
  EXPECT_EQ(lit(thrice.starsOff), (std::vector<bool>{true, true, false, false}));
  // The unlit stars show the rarity and stay active on an owned card, so both rows match here; on
  // a missing card only the unlit row is active.
  EXPECT_EQ(lit(thrice.starsOn), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(lit(missing.starsOff), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(lit(missing.starsOn), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(missing.deactiveCardNameTxt->gameObject().activeSelf());
  EXPECT_FALSE(missing.activeCardNameTxt->gameObject().activeSelf());

  // The album's close button closes the set page first, then the album.
  panel.closeButton->onClick.Invoke();
  // A panel can still count as shown while it is closing, so the check waits a full second.
  w.RunFor(1);
  EXPECT_FALSE(page.IsShown());
  EXPECT_TRUE(panel.IsShown());
  // Set 0 is complete: its page shows the mark instead of its rewards.
  complete.setTitleBtn->onClick.Invoke();
  w.RunFor(0.3);
  EXPECT_FALSE(page.rewardSet->activeSelf());
  EXPECT_TRUE(page.setCompletedTik->activeSelf());
  panel.closeButton->onClick.Invoke();
  w.RunFor(1);
  // The click before this one only closed set 0's page; with no page open, this one reaches the
  // album itself.
  panel.closeButton->onClick.Invoke();
  w.RunFor(1);
  EXPECT_FALSE(panel.IsShown());
  EXPECT_FALSE(w.hub().timerManager->IsRunning("Album"));
  // The close button was clicked three times, but the two clicks that closed a set page do not
  // send this event.
  EXPECT_EQ(w.events->Count("AlbumPanel/close"), 1);
}

TEST_F(EventTest, AFinishedAlbumOutOfTimeOpensItsChestOverTheAlbumAndNoCountdown) {
  EventWorld& w = Start({.documents = [](game::DataManager& data) {
    // Runs first because it creates the document that the next lines edit.
    Collection(-1)(data);
    data.AlbumJson->CurrentAlbumIndex = 1;  // the last album: it stays Finished
    // The state a last album is left in once its "End" has been sent.
    data.AlbumJson->EndEventSent = true;
  }});
  game::AlbumController& album = w.album();
  ASSERT_EQ(album.CurrentAlbumState(), State::Finished);
  album.OpenAlbumBtn();
  w.RunFor(0.3);
  ASSERT_TRUE(album._viewPanel->IsShown());
  ASSERT_TRUE(album._viewChest->IsShown());
  EXPECT_FALSE(w.hub().timerManager->IsRunning("Album"));
  // The hub holds the manager through a pointer to another type; the list of open panels is
  // reached through the concrete class, and the cast gives null if it is anything else.
  auto* queue = dynamic_cast<game::PanelManager*>(w.hub().panelManager.get());
  ASSERT_NE(queue, nullptr);
  // back() on an empty list is undefined, so the test stops here first.
  ASSERT_FALSE(queue->ActivePanelList.empty());
  EXPECT_EQ(queue->ActivePanelList.back(), album._viewChest) << "the chest lies over the album";
  // All 20 owned stars count in chest mode.
  EXPECT_EQ(album._viewChest->ownedStarsCountText->text(), "20");
  // Closing the chest of a finished album closes the album too.
  album._viewChest->closeButton->onClick.Invoke();
  w.RunFor(1);
  EXPECT_FALSE(album._viewChest->IsShown());
  EXPECT_FALSE(album._viewPanel->IsShown());
}

TEST_F(EventTest, TheCountdownsEndClosesTheChestTheSetPageAndTheAlbum) {
  EventWorld& w = Start({.documents = [](game::DataManager& data) {
    Collection()(data);
    // The three openings below take 0.9 s of these 4, so all the panels are up before the end; the
    // 5 s run then passes it.
    data.AlbumJson->AlbumFinishTime = kStart.AddSeconds(4);
  }});
  game::AlbumController& album = w.album();
  album.OpenAlbumBtn();
  w.RunFor(0.3);
  album._viewPanel->AlbumSetsTitleList[1]->setTitleBtn->onClick.Invoke();
  w.RunFor(0.3);
  album.ClickOnChestBtn();
  w.RunFor(0.3);
  // These stop the test if a panel never opened; otherwise the checks after the countdown would
  // pass without proving anything.
  ASSERT_TRUE(album._viewPanel->IsShown());
  ASSERT_TRUE(album._viewSet->IsShown());
  ASSERT_TRUE(album._viewChest->IsShown());
  w.RunFor(5);
  EXPECT_FALSE(album._viewChest->IsShown());
  EXPECT_FALSE(album._viewSet->IsShown());
  EXPECT_FALSE(album._viewPanel->IsShown());
}

// The limit itself does not shrink: 1.8 and 16:9 (about 1.78) keep scale 1. Above it the efficacy
// multiplies the shrink, so 2.0 with 0.9 gives 0.885 * 0.9 = 0.7965. ScaleFor is static, so no
// game world is started.
TEST(AlbumSetPanelResponsiveTest, OnlyScreensTallerThanOnePointEightShrinkTheSetPage) {
  struct Case {
    float ratio, efficacy, scale;
  } cases[] = {{2.0f, 1, 0.885f}, {2.0f, 0.9f, 0.7965f}, {1.8f, 1, 1}, {16.0f / 9.0f, 1, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(game::AlbumSetPanelResponsive::ScaleFor(c.ratio, c.efficacy), c.scale, 1e-5)
        << c.ratio;
}

// Stands in for the tutorial manager and only notes each call, in order, as a (type, step) pair.
// The type is kept as an int so that the pairs compare and print plainly.
class RecordingTutorials : public game::ITutorialManager {
 public:
  void StartTutorial(TutorialType type, int step) override {
    started.emplace_back(static_cast<int>(type), step);
  }
  std::vector<std::pair<int, int>> started;
};

// Runs once with the saved flag at 0 and once at 1, and closes the welcome panel through its OK
// button each time.
TEST_F(EventTest, ClosingTheWelcomeStartsTheAlbumTutorialUntilItIsSeen) {
  for (int seen : {0, 1}) {
    SCOPED_TRACE(seen);
    EventWorld& w = Start({.savedState = [seen](platform::PlayerPrefs& prefs) {
      prefs.SetInt("SeeAlbumTutorial", seen);
    }});
    RecordingTutorials tutorials;
    // The hub keeps a plain pointer to this local object and does not own it.
    w.hub().tutorialManager = &tutorials;
    game::AlbumViewWelcome& welcome = *w.album()._viewWelcome;
    welcome.OpenPanel();
    w.RunFor(0.3);
    welcome.BtnOk->onClick.Invoke();
    w.RunFor(1);
    EXPECT_FALSE(welcome.IsShown());
    using Started = std::vector<std::pair<int, int>>;
    // The whole list is compared, so a tutorial started twice fails as well as one not started at
    // all.
    const Started expected = seen == 0 ? Started{{10, -1}} : Started{};
    EXPECT_EQ(tutorials.started, expected);
    // The recorder is destroyed at the end of this pass while the world can live on, so the hub
    // must let go of it first.
    w.hub().tutorialManager = nullptr;
  }
}

}  // namespace
}  // namespace eventtest

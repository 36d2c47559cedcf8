// The shutdown in the whole game: the rival city with its levels, damaged
// landmarks and targets, the attack blocked or not with its reward and
// events, the collect back to the board, and a railroad landing played by
// taps.

#include <algorithm>

#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/BoardCharacters/CharacterReaction.h"
#include "game/city/BuildScene/BuildingModel.h"
#include "game/city/BuildScene/CityPrefabScript.h"
#include "game/core/Features/City/IShutdownRewardManager.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Transitions/TransitionPanelManager.h"
#include "tests/game/city/Shutdown/ShutdownWorld.h"

namespace shutdowntest {
namespace {

// Plays whole shutdowns in the running game and checks what is shown, paid, saved and reported.
// StartShutdownGame copies the game's shutdown configuration into `shutdown` and points the game
// at the copy, so a test changes that copy after the start and before the scene opens. A round
// then goes through OpenShutdown or a landing, a tap on a target, RunUntilPanel, the collect
// button and RunUntilBoard. manager() is null once the board is back, so references taken through
// manager(), panel() or target() serve one round.
class RecordedQuickWin : public game::IQuickWinController {
 public:
  int shutdowns = 0;
  // Adds the reported amount instead of counting calls, so a single call with an amount of 2 reads
  // as two shutdowns and fails a check for 1.
  void ProgressTask(game::config::TaskType type, int amount, bool) override {
    if (type == game::config::TaskType::Shutdown) shutdowns += amount;
  }
  void ProgressTask(uint64_t) override {}
};

class ShutdownSceneTest : public ShutdownWorld {};

// How many of the board's figures clap or jump now.
int FiguresReacting(engine::Engine& engine) {
  int n = 0;
  for (auto* figure : engine.FindObjectsOfType<game::CharacterReaction>())
    n += figure->isReactioning ? 1 : 0;
  return n;
}

TEST_F(ShutdownSceneTest, TheRivalCityShowsItsBuiltLandmarksWithTargetsAndItsSnapshot) {
  StartShutdownGame(1000);
  // Every built landmark damaged, whatever their count.
  shutdown.LandmarkScenarios.clear();
  // The pair in each row asks for 5 damaged landmarks, so the number of built ones decides: a
  // rival with 3 built must show 3 damaged, not 5.
  for (int built = 1; built <= 5; ++built) shutdown.LandmarkScenarios.push_back({built, {{1, 5}}});
  // The rival's city and levels may differ between openings, so the checks below work from the
  // levels this round drew instead of fixed numbers.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("shutdown " + std::to_string(round));
    ASSERT_TRUE(OpenShutdown());
    game::ShutdownManager& m = *manager();
    EXPECT_TRUE(m.rivalCitylevel == 0 || m.rivalCitylevel == 1) << m.rivalCitylevel;
    const auto levels = m.BuildingLevels();
    ASSERT_EQ(levels.size(), 5u);
    // Enter events pile up over the rounds; the last one belongs to this opening.
    const auto snapshot = sdk_->Named("Gameplay/Shutdown/Enter").back().body;
    EXPECT_EQ(snapshot["City"], CityName(m.rivalCitylevel));
    EXPECT_EQ(snapshot["Multiplier"], 1);
    ASSERT_EQ(snapshot["OppCitySnapshot"].size(), 5u);
    std::size_t built = 0;
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE("landmark " + std::to_string(i));
      const auto& entry = snapshot["OppCitySnapshot"][std::size_t(i)];
      EXPECT_EQ(entry["BuildingIndex"], i);
      EXPECT_EQ(entry["Level"], levels[std::size_t(i)]);
      game::BuildingModel& model = *m.createdCity->parents[std::size_t(i)];
      // Searched by buildingIndex because unbuilt landmarks get no target, so a place in
      // createdTargets is not a landmark number. Levels 0, 2, 0, 1, 0 give two targets, for
      // landmarks 1 and 3.
      const bool hasTarget = std::any_of(
          m.createdTargets.begin(), m.createdTargets.end(),
          [&](auto* t) { return t->buildingIndex == i && t->gameObject().activeSelf(); });
      if (levels[std::size_t(i)] == 0) {
        EXPECT_EQ(model.ShownStage(), -1) << "an unbuilt landmark shows nothing";
        EXPECT_FALSE(hasTarget);
        EXPECT_EQ(entry["IsAttacked"], false);
      } else {
        ++built;
        // Stages count from 0 and levels from 1: a level-3 landmark shows stage 2, and level 0
        // falls to -1, which is nothing.
        EXPECT_EQ(model.ShownStage(), levels[std::size_t(i)] - 1);
        EXPECT_TRUE(hasTarget) << "a damaged landmark keeps its target";
        EXPECT_EQ(entry["IsAttacked"], true) << "the scenario asked for more: all built ones";
        EXPECT_TRUE(m.IsDamaged(i));
      }
    }
    EXPECT_EQ(m.damagedLandmarks.size(), built) << "capped at the built count";
    EXPECT_EQ(m.createdTargets.size(), built);
    // Out again through an attack and the collect.
    target().button->onClick.Invoke();
    ASSERT_TRUE(RunUntilPanel());
    // The round has to end on the board, since the next OpenShutdown waits until rolling is
    // allowed again.
    panel().collectButton->onClick.Invoke();
    ASSERT_TRUE(RunUntilBoard());
  }
}

TEST_F(ShutdownSceneTest, AShieldAlwaysBlocksAndPaysTheBonusAndTheBlockedRewardTimesTheMultiplier) {
  StartShutdownGame(1000, [](platform::PlayerPrefs& p) {
    p.SetInt("ExtraShutdownReward", 700);
    p.SetInt("GameMultiplier", 3);
    p.SetInt("TotalDice", 500);
  });
  // Set after the start, because StartShutdownGame overwrites `shutdown`. Every city gets the
  // chance, so it doesn't matter whose shield is read.
  SetCityShield(1.0f);
  const auto& city = shutdown.cityShutdownDatas[0];
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("shutdown " + std::to_string(round));
    // Read anew each round, as the round before has already added its pay.
    const uint64_t before = data().GetTotalMoney();
    ASSERT_TRUE(OpenShutdown());
    game::ShutdownTargetScript& tapped = target();
    game::BuildingModel& model = *tapped.building();
    const int stage = model.ShownStage();
    tapped.button->onClick.Invoke();
    // Nothing has run since the tap, so the tap itself must hide the targets and drop the saved
    // rival.
    EXPECT_FALSE(manager()->TargetsShown()) << "one attack: the targets are gone";
    EXPECT_FALSE(data().Prefs().HasKey("ShutdownRivalIndex")) << "the next draws a new rival";
    ASSERT_TRUE(RunUntilPanel());
    EXPECT_EQ(model.ShownStage(), stage) << "the shield kept the landmark";
    // The bonus goes in before the multiplier. With a blocked reward of 300 this is (700 + 300) *
    // 3 = 3000, not 700 + 300 * 3 = 1600.
    const uint64_t paid = uint64_t(700 + city.blockedShutdownReward) * 3;
    const auto hit = sdk_->Named("Gameplay/Shutdown/Hit").back().body;
    EXPECT_EQ(hit["Shield"], true);
    EXPECT_EQ(hit["Reward"], paid);
    EXPECT_EQ(hit["Multiplier"], 3);
    EXPECT_EQ(panel().rewardText->text(), game::ShutdownManager::kBlockedText);
    // The panel shows the sum before multiplying, with the multiplier beside it, while the Hit
    // event above carries the product.
    EXPECT_EQ(panel().rewardMulti->text(), game::CurrencyManager::GetDigitWithSpecialChar(
                                               uint64_t(700 + city.blockedShutdownReward), ",") +
                                               " × 3");
    RunFor(0.6);
    EXPECT_TRUE(panel().smallExplode->activeSelf());
    EXPECT_FALSE(panel().bigExplode->activeSelf());
    EXPECT_EQ(data().GetTotalMoney(), before) << "paid at the collect, not before";
    // Two taps with no time between them: the second must not add the reward again.
    panel().collectButton->onClick.Invoke();
    panel().collectButton->onClick.Invoke();
    ASSERT_TRUE(RunUntilBoard());
    EXPECT_EQ(data().GetTotalMoney(), before + paid) << "paid once";
    // Gives a cheer time to start; a count taken at once could be 0 whether or not one was on its
    // way.
    RunFor(1);
    EXPECT_EQ(FiguresReacting(engine()), 0) << "a blocked hit is not cheered";
    EXPECT_FALSE(game::RaidRewardRecord(data()).Has());
  }
  // Each round's rival may come from either of the first two cities, so the two counts are added
  // and must make one event per round.
  EXPECT_EQ(outside.Count("Shutdown:" + CityName(0) + ":3") +
                outside.Count("Shutdown:" + CityName(1) + ":3"),
            3);
  // The resource event names Tehran in every round, whichever city the rival was drawn from, and
  // carries the multiplied amount.
  EXPECT_EQ(std::count(outside.resources.begin(), outside.resources.end(),
                       "Money:" + std::to_string((700 + city.blockedShutdownReward) * 3) +
                           ":Shutdown:Tehran_Shield"),
            3);
}

TEST_F(ShutdownSceneTest, AHitTakesTheLandmarkDownAndTheCollectGivesTheTurnBack) {
  StartShutdownGame(1000);
  SetCityShield(0.0f);
  const auto& city = shutdown.cityShutdownDatas[0];
  const uint64_t before = data().GetTotalMoney();
  ASSERT_TRUE(OpenShutdown());
  game::ShutdownTargetScript& tapped = target();
  game::BuildingModel& model = *tapped.building();
  // Taken before the tap, since the expected stage is worked out from the level the landmark had.
  const int level = tapped.buildingLevel;
  tapped.button->onClick.Invoke();
  // Short enough to look in while the attack is still running; the panel comes later.
  RunFor(0.2);
  EXPECT_TRUE(machine().machine->activeSelf()) << "the machine attacks";
  ASSERT_TRUE(RunUntilPanel());
  // Level L showed stage L - 1 and now shows L - 2: level 3 goes from stage 2 to 1, level 1 from 0
  // to -1.
  EXPECT_EQ(model.ShownStage(), level - 2) << "one level down (a level-1 landmark is gone)";
  EXPECT_EQ(sdk_->Named("Gameplay/Shutdown/Hit").back().body["Shield"], false);
  EXPECT_EQ(panel().rewardText->text(), game::ShutdownManager::kHitText);
  // Looks for the formatted amount inside the text, so words around it do not matter.
  EXPECT_NE(panel().reward->text().find(
                game::CurrencyManager::GetDigitWithSpecialChar(uint64_t(city.shutdownReward), ",")),
            std::string::npos)
      << panel().reward->text();
  RunFor(0.6);
  EXPECT_TRUE(panel().bigExplode->activeSelf());
  panel().collectButton->onClick.Invoke();
  ASSERT_TRUE(RunUntilBoard());
  EXPECT_EQ(data().GetTotalMoney(), before + uint64_t(city.shutdownReward));
  // The machine is reached through the camera, not the shutdown manager, so it can still be read
  // here, where panel() would go through a null manager.
  EXPECT_FALSE(machine().machine->activeSelf()) << "the machine leaves with the shutdown";
  EXPECT_EQ(sdk_->Count("Player/ExitFromShutdown"), 1);
  EXPECT_EQ(data().GetShutdownAndHeistForced(), 2) << "the first city's next raid is a heist";
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Board);
  // The board's figures cheer the hit.
  EXPECT_TRUE(RunUntil([&] { return FiguresReacting(engine()) == 3; }, 2));
  // The cheer must not be reported as a player tapping the figures.
  EXPECT_EQ(sdk_->Count(game::CharacterReaction::kTapEvent), 0);
}

TEST_F(ShutdownSceneTest, TheTutorialsTargetsOnlyAttackAndItsPanelPaysTheCitysReward) {
  StartShutdownGame(1000);
  SetCityShield(0.0f);
  const uint64_t before = data().GetTotalMoney();
  ASSERT_TRUE(OpenShutdown());
  game::ShutdownManager& m = *manager();
  // Switches the targets off without hiding them: the tap below must leave them up and the
  // tutorial where it was.
  m.SetTargetState(false);
  target().button->onClick.Invoke();
  RunFor(0.1);
  EXPECT_TRUE(m.TargetsShown()) << "inactive targets ignore taps";
  EXPECT_EQ(tutorial.steps, 0);
  // From here a tap runs the attack alone. No panel, Hit event or reward record may follow, which
  // the checks after the wait hold.
  m.SetTargetsOnlyAnimationOnClick();
  m.SetTargetState(true);
  target().button->onClick.Invoke();
  EXPECT_EQ(tutorial.steps, 1) << "a tap moves the tutorial on";
  // Long enough for a panel to open if the tap had asked for one.
  RunFor(3);
  EXPECT_FALSE(panel().IsShown()) << "the tutorial opens the panel itself";
  EXPECT_TRUE(sdk_->Named("Gameplay/Shutdown/Hit").empty());
  EXPECT_FALSE(game::RaidRewardRecord(data()).Has());
  const auto shown = m.GetShutdownData();
  EXPECT_EQ(shown.shutdownReward, uint64_t(shutdown.cityShutdownDatas[0].shutdownReward));
  EXPECT_EQ(shown.rivalSprite, m.rivalSprite);
  EXPECT_FALSE(m.rivalSprite.empty());
  // The test does the tutorial's part and opens the panel itself; the balance at the end must grow
  // by the amount handed over here.
  m.RewardManager()->SetShutDownReward(
      shown.shutdownReward, game::IShutdownRewardManager::ShutdownRewardParticleType::BigExplode,
      game::ShutdownManager::kHitText, {}, {});
  ASSERT_TRUE(RunUntilPanel());
  panel().collectButton->onClick.Invoke();
  ASSERT_TRUE(RunUntilBoard());
  EXPECT_EQ(data().GetTotalMoney(), before + shown.shutdownReward);
}

TEST_F(ShutdownSceneTest, ARailroadLandingPlaysTheShutdownByTapsToTheCollect) {
  StartShutdownGame(1000, [](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 50); });
  SetCityShield(0.0f);
  const uint64_t before = data().GetTotalMoney();
  const int reward = shutdown.cityShutdownDatas[0].shutdownReward;
  // Fixes the roll at 2 + 3, so the pawn walks from the start to tile 5.
  data().Prefs().SetInt("CustomDiceTest", 1);
  dice().SetRollNumber1(2);
  dice().SetRollNumber2(3);  // railroad 5
  // Taps go in by object name instead of calling onClick, so whatever covers a button counts as it
  // would for a player.
  Script("0.5 tap BtnRollDice\n");
  // No OpenShutdown here: the landing has to load the scene on its own.
  ASSERT_TRUE(RunUntil([&] { return manager() && manager()->TargetsShown(); }, 20));
  EXPECT_EQ(board().CharacterTileStand, 5);
  EXPECT_FALSE(hub()->canRollAgain);
  // The clouds lift off the scene before the targets can be tapped.
  ASSERT_TRUE(RunUntil([&] { return !ui().transitions->IsCovering(); }, 10));
  // Which landmarks have targets can vary, and the button's name ends in the landmark's index, so
  // landmark 3 is tapped as ShutdownTarget3.
  const int first = manager()->createdTargets.at(0)->buildingIndex;
  Script("0.1 tap ShutdownTarget" + std::to_string(first) + "\n");
  ASSERT_TRUE(RunUntilPanel());
  Script("0.5 tap ShutdownCollectBtn\n");
  ASSERT_TRUE(RunUntilBoard());
  // Waits past the return to the board so that a second payment would show in the balance.
  RunFor(2);
  EXPECT_EQ(data().GetTotalMoney(), before + uint64_t(reward)) << "the cash added once";
  EXPECT_TRUE(hub()->canRollAgain) << "the roll gate released";
  EXPECT_EQ(sdk_->Count("Player/EnterToShutdown"), 1);
  EXPECT_EQ(sdk_->Count("Player/ExitFromShutdown"), 1);
  EXPECT_EQ(SavedPrefs()->GetInt("RaidOwed", 0), 0) << "the landing's raid is done";
}

TEST_F(ShutdownSceneTest, TheCollectCommitsTheFirstCitysAlternationAndTheQuickWinStepWithThePay) {
  StartShutdownGame(1000);
  // Outlives the hub whatever the test's end.
  static RecordedQuickWin quickWin;
  // A static keeps its count between runs in one process, so it is cleared before use.
  quickWin = {};
  hub()->quickWinController = &quickWin;
  ASSERT_TRUE(OpenShutdown());
  ASSERT_TRUE(RunUntil([&] { return !ui().transitions->IsCovering(); }, 10));
  // The shield chance is left as configured, so the checks below must hold for a blocked attack as
  // well as for a hit.
  target().Onclick();
  ASSERT_TRUE(RunUntilPanel());
  panel().collectButton->onClick.Invoke();
  // In the collect's own save, before the shutdown scene has gone.
  EXPECT_NE(manager(), nullptr);
  EXPECT_EQ(SavedPrefs()->GetInt("ShutdownAndHeistForced", 0), 2) << "a heist comes next";
  EXPECT_EQ(quickWin.shutdowns, 1);
  ASSERT_TRUE(RunUntilBoard());
  // Compared again after the scene has closed, as leaving it must not add a second step.
  EXPECT_EQ(quickWin.shutdowns, 1) << "counted once";
}

TEST_F(ShutdownSceneTest, AShutdownOwedByAKilledRunIsPlayedAtTheNextStartAgainstTheSameRival) {
  // The prefs a run cut off in mid-shutdown leaves behind: a raid still owed and the rival already
  // drawn.
  StartShutdownGame(1000, [](platform::PlayerPrefs& p) {
    p.SetInt("RaidOwed", 1);
    p.SetInt("ShutdownRivalIndex", 7);
  });
  SetCityShield(0.0f);
  // Nothing is tapped or loaded by the test; the start itself must open the owed shutdown.
  ASSERT_TRUE(RunUntil([&] { return manager() && manager()->TargetsShown(); }, 20));
  EXPECT_EQ(manager()->rivalName->text(), data().rivalsDataSO->rivalInfos[7].persianName);
  EXPECT_FALSE(hub()->canRollAgain) << "the raid holds the roll gate";
  ASSERT_TRUE(RunUntil([&] { return !ui().transitions->IsCovering(); }, 10));
  target().Onclick();
  ASSERT_TRUE(RunUntilPanel());
  panel().collectButton->onClick.Invoke();
  ASSERT_TRUE(RunUntilBoard());
  // The starting 1000 plus one reward, so the replayed shutdown pays in full and once.
  EXPECT_EQ(data().GetTotalMoney(), 1000u + uint64_t(shutdown.cityShutdownDatas[0].shutdownReward));
  EXPECT_EQ(SavedPrefs()->GetInt("RaidOwed", 0), 0);
  EXPECT_TRUE(LogContains("The shutdown a railroad landing started was cut short"));
}

}  // namespace
}  // namespace shutdowntest

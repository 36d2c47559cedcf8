// The community chest's mini-game: the set-up of the nine cells, the presses,
// the friend steps, the finish and the claim that pays the cash.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/Data/FriendPicture.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/CommunityChest/CommunityChestInBoard.h"
#include "game/social/CommunityChest/CommunityChestSceneView.h"
#include "game/social/CommunityChest/CommunityTransitionPanel.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

// Does nothing when the hub or its analytics script is not there, so callers need no test.
void Snapshot(const char* where) {
  GameManager* hub = GameManager::instance();
  if (hub && hub->vevivedivScript) hub->vevivedivScript->SendPlayerSnapshot(where);
}

// Analytics get how many friends of each kind, never their backend ids.
VevivedivMap FriendCounts(const std::vector<CommunityChestSceneFriendItem>& cells) {
  int real = 0;
  int bots = 0;
  for (const auto& cell : cells) {
    if (!cell.isFriend) continue;
    (cell.isReal ? real : bots) += 1;
  }
  return {{"RealFriends", real}, {"BotFriends", bots}};
}

}  // namespace

void CommunityChestController::OpenSceneTransition() {
  // Starts the load, either when the curtain calls it or at once without a curtain. It looks up
  // the hub when it runs, not when the curtain is asked for.
  auto load = [this] {
    GameManager* hub = GameManager::instance();
    ISceneController* scenes = hub ? hub->sceneController : nullptr;
    // A refused load puts the curtain away (the switcher does) and gives the
    // turn back; the opened game waits for the next start's recovery.
    auto refused = [this] {
      engine::Log::Warning("Community chest: the scene did not load; back to the board");
      // The curtain may already be away by the time this runs, hence the test. Then the board is
      // restored in full: the turn that OpenCommunityChestScene took, and the chest it animated
      // away.
      if (transitionPanel && transitionPanel->IsShown()) transitionPanel->ClosePanel();
      if (GameManager* h = GameManager::instance()) h->setCanRollAgain(true, 0, true);
      if (boardChest) boardChest->PlayAnimationEnter();
    };
    if (scenes == nullptr) return refused();
    scenes->LoadSceneCommunityChest(
        [] {
          Vevivediv::SendNavigationEvent("Enter", "CommunityChest/MiniGame");
          Snapshot("CommunityChest/Enter");
        },
        nullptr, 0, 2.5f, refused);
  };
  if (transitionPanel) {
    transitionPanel->OpenTransition(std::move(load), false);
  } else {
    load();
  }
}

void CommunityChestController::SetupScene() {
  // With the chest off the cells stay as they are, and without nine cells presses are ignored.
  if (!_model || !_model->Enabled()) return;
  multiplierIndex = 0;
  // A game resumed in this run (its cash is still pending) starts from its saved jackpot.
  if (baseRewardAmount == 0) baseRewardAmount = _model->DataJson->CommunityChestReward;
  const std::vector<CommunityChestFriend> chosen = GetCommunityChestSceneFriends();
  friendsWhoHelpedInScene.clear();
  sceneItems.clear();
  // The cells hold friends alone at this point. Analytics are sent before the loop below pads the
  // list to nine with default items, which are the keys.
  for (const auto& f : chosen) sceneItems.push_back({true, f.avatar, f.userId, f.name, f.isReal});
  outsideevents::Design("Community Chest:" + std::to_string(chosen.size()));
  Vevivediv::SendDesignEvent("CommunityChest", "Enter",
                             {{"StartingFriendsCount", int(chosen.size())},
                              {"StartingCashAmount", baseRewardAmount},
                              {"ListOfFriends", FriendCounts(sceneItems)}});
  while (int(sceneItems.size()) < kCells) sceneItems.push_back({});
  // The list comes in order, real friends, then bots, then keys, so without the shuffle the kind
  // of a cell could be told from its place.
  Shuffle(sceneItems, Rng());
  if (sceneView) sceneView->InitializeScene(sceneItems, baseRewardAmount);
}

void CommunityChestController::ClickOnButtonInScene() {
  // Before SetupScene has laid out all nine cells a press does nothing, which also keeps the index
  // from SelectRandomPlace in range.
  if (sceneItems.size() != std::size_t(kCells)) return;
  const int place = SelectRandomPlace();
  if (sceneItems[std::size_t(place)].isFriend) {
    HandleFriendSelection(place);
  } else {
    HandleKeySelection(place);
  }
}

// Draws one of all nine cells, including those already used. OnFriendSelected turns a used friend
// cell into a key, so the risk grows with each step: from nine friends the first press cannot hit
// a key, the second does so one time in nine, the third two in nine.
int CommunityChestController::SelectRandomPlace() {
  const int r = Rng().Range(0, kCells);
  // -1 leaves the plain draw in force. In a tester build the value is the number of friend steps
  // to reach before a key.
  const int b = Data().testerBuild ? Data().GetTestCommunityChestProgress() : -1;
  if (b < 0) return r;
  auto candidates = [this](bool friendCells) {
    std::vector<int> at;
    for (int i = 0; i < int(sceneItems.size()); ++i)
      if (sceneItems[std::size_t(i)].isFriend == friendCells) at.push_back(i);
    return at;
  };
  // With a value of 3, friend cells are drawn at steps 0, 1 and 2 and keys from step 3 on.
  std::vector<int> at = candidates(multiplierIndex < b);
  // When the wanted kind has run out, the other one is used: a value of 0 with nine friends still
  // has to start on a friend.
  if (at.empty()) at = candidates(multiplierIndex >= b);
  if (at.empty()) return r;
  return at[std::size_t(Rng().Range(0, int(at.size())))];
}

void CommunityChestController::HandleFriendSelection(int randomPlace) {
  // Both amounts are the base times the multiplier of the step, so steps do not compound: a base
  // of 1000 with multipliers 2 and then 3 goes from 2000 to 3000, not 6000.
  const uint64_t before =
      baseRewardAmount * uint64_t(int64_t(_model->GetMultiplier(multiplierIndex)));
  multiplierIndex += 1;
  const uint64_t after =
      baseRewardAmount * uint64_t(int64_t(_model->GetMultiplier(multiplierIndex)));
  CommunityChestJsonData& doc = _model->Doc();
  // The raised prize and its step are saved before the animation starts, so a quit while it plays
  // is paid at the new amount.
  doc.CommunityChestReward = after;
  doc.CommunityChestRewardIndex = multiplierIndex;
  // Copied now, because OnFriendSelected will empty the cell.
  friendsWhoHelpedInScene.push_back(sceneItems[std::size_t(randomPlace)]);
  // Must follow the increase of multiplierIndex: the rewards taken are those of the step just
  // reached.
  for (auto& item : CollectStepRewards()) collectedRewards.push_back(std::move(item));
  // Marks the crown token as owed once there are step rewards; FinishGame sends it, or the
  // recovery does after a quit.
  if (!collectedRewards.empty()) doc.SentTournamentPremiumToken = false;
  Commit();
  auto then = [this, randomPlace, after] { OnFriendSelected(randomPlace, after); };
  if (sceneView) {
    // The view gets the index of the step being left: 0 for the first friend.
    sceneView->SelectItem(randomPlace, before, after, multiplierIndex - 1, std::move(then));
  } else {
    then();
  }
}

void CommunityChestController::OnFriendSelected(int randomPlace, uint64_t newReward) {
  CommunityChestSceneFriendItem& cell = sceneItems[std::size_t(randomPlace)];
  auto& ids = _model->Doc().ChosenRealFriendsUserIds;
  // Bots carry no id and are passed over, and a friend already waiting to be reported is not added
  // twice.
  if (!cell.realFriendId.empty() &&
      std::find(ids.begin(), ids.end(), cell.realFriendId) == ids.end()) {
    ids.push_back(cell.realFriendId);
    Commit();
  }
  // From here on the cell is a key, and a later press that lands on it ends the game. The id has
  // to be read before this.
  cell = CommunityChestSceneFriendItem{};
  // The last step ends the game without a key and pays its own amount; otherwise the view allows
  // another press.
  if (_model->IsLastMultiplier(multiplierIndex)) {
    FinishGame(randomPlace, newReward);
  } else if (sceneView) {
    sceneView->EnableStartButton();
  }
}

void CommunityChestController::HandleKeySelection(int randomPlace) {
  // A key takes nothing away: it pays the amount of the step reached, and on the first press that
  // is the base times the multiplier of step 0.
  FinishGame(randomPlace,
             baseRewardAmount * uint64_t(int64_t(_model->GetMultiplier(multiplierIndex))));
}

// Ends the game in one of two ways. Without step rewards the key and the cash come at once; with
// them the rewards are shown first and ShowStepRewards leads on to the key and the cash. Both end
// in RewardClaimedInScene, with or without a view.
void CommunityChestController::FinishGame(int place, uint64_t cashReward) {
  std::vector<FriendPicture> avatars;
  for (const auto& f : friendsWhoHelpedInScene) avatars.push_back(f.friendProfile);
  auto claim = [this, cashReward] { RewardClaimedInScene(cashReward); };
  if (collectedRewards.empty()) {
    if (sceneView) {
      sceneView->SelectKey(place, cashReward, avatars, std::move(claim));
    } else {
      claim();
    }
    return;
  }
  const bool last = _model->IsLastMultiplier(multiplierIndex);
  auto show = [this, place, cashReward] { ShowStepRewards(place, cashReward); };
  // At the last step no key was drawn, so the crowns and the album start directly; otherwise the
  // view first runs its selection to the drawn cell.
  if (sceneView) {
    if (last) {
      ShowCrownRewardAnimation();
      sceneView->GetAlbum(std::move(show));
    } else {
      sceneView->RandomSelect(place, [this, show = std::move(show)] {
        ShowCrownRewardAnimation();
        show();
      });
    }
  }
  // Sent and marked while the view is still animating, without waiting for it, so a quit during
  // the animation does not make the recovery send the token a second time.
  GameManager* hub = GameManager::instance();
  if (hub && hub->tournamentPremiumController)
    hub->tournamentPremiumController->SendCommunityChestCrownToken(
        _model->GetMultiplier(multiplierIndex));
  _model->Doc().SentTournamentPremiumToken = true;
  Commit();
  // Without a view show was not moved from above and can run here, after the token mark has been
  // saved.
  if (!sceneView) show();
}

void CommunityChestController::ShowStepRewards(int place, uint64_t cashReward) {
  std::vector<FriendPicture> avatars;
  for (const auto& f : friendsWhoHelpedInScene) avatars.push_back(f.friendProfile);
  // Runs once the rewards have been shown: first the album events gathered during the game, then
  // the key, then the cash panel whose claim pays.
  auto afterShown = [this, place, cashReward, avatars] {
    pendingAlbumGA();
    // Back to an empty lambda, so the next game does not report these albums again.
    pendingAlbumGA = [] {};
    auto claim = [this, cashReward] { RewardClaimedInScene(cashReward); };
    if (sceneView) {
      sceneView->OpenKey(place, [this, cashReward, avatars, claim] {
        sceneView->OpenRewardPanel(cashReward, avatars, claim);
      });
    } else {
      claim();
    }
  };
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  ItemList items = std::move(collectedRewards);
  // A moved-from vector has no guaranteed content; clearing it makes sure the next game starts
  // with none.
  collectedRewards.clear();
  if (panel == nullptr) {
    engine::Log::Error("Community chest: no reward panel for the step rewards");
    afterShown();
    return;
  }
  // Handed over together with the mark, so a recovery leaves them to the panel.
  _model->Doc().StepRewardsGranted = true;
  panel->GetMultipleRewards(items, kStepRewardsReason, std::make_shared<EmptyRewardHeaderConfig>(),
                            std::move(afterShown), RewardStyle::None, false, false,
                            SceneType::CommunityChest);
}

void CommunityChestController::ShowCrownRewardAnimation() {
  // The first six steps bring no crowns: step 7 plays 1 and step 8 plays 2.
  const int n = multiplierIndex - 6;
  if (n > 0 && sceneView) sceneView->PlayCrowns(n);
}

void CommunityChestController::RewardClaimedInScene(uint64_t rewardAmount) {
  Vevivediv::SendNavigationEvent("Exit", "CommunityChest/MiniGame");
  Snapshot("CommunityChest/Exit");
  // Rebuilds the friends the game began with: the cells of helpers are keys by now, so adding the
  // friend cells that are left counts nobody twice. Of 7 friends with 3 helpers, 3 + 4 gives 7.
  std::vector<CommunityChestSceneFriendItem> everyone = friendsWhoHelpedInScene;
  for (const auto& cell : sceneItems)
    if (cell.isFriend) everyone.push_back(cell);
  VevivedivMap helpers = FriendCounts(friendsWhoHelpedInScene);
  Vevivediv::SendDesignEvent("CommunityChest", "Exit",
                             {{"StartingFriendsCount", int(everyone.size())},
                              {"FriendsWhoHelped", int(friendsWhoHelpedInScene.size())},
                              {"StartingCashAmount", baseRewardAmount},
                              {"FinalMultiplier", _model->GetMultiplier(multiplierIndex)},
                              {"FinalCashAmount", rewardAmount},
                              {"ListOfFriends", FriendCounts(everyone)},
                              {"Helpers", std::move(helpers)}});
  // The cash and the cleared game go to disk in one commit.
  CommunityChestJsonData& doc = _model->Doc();
  // A reward of 0 closes the pending game; left as it was, the next start would pay the cash
  // again.
  doc.CommunityChestReward = 0;
  doc.CommunityChestRewardIndex = -1;
  doc.StepRewardsGranted = false;
  GameManager* hub = GameManager::instance();
  if (hub && hub->currencyManager)
    hub->currencyManager->AddMoney(rewardAmount, &transform(), false, false, false, 0);
  Commit();
  outsideevents::Earned("Money", double(rewardAmount), "Liveops", "CommunityChest");
  // Sends this game's helpers together with ids that an earlier failed report left in the list.
  StartCoroutine(reportCor_, SendRealFriendsGift());
  // Cleared after the analytics have read it. SetupScene takes 0 as the sign to load the amount
  // from the saved game. multiplierIndex keeps its value, which the event below still needs.
  baseRewardAmount = 0;
  outsideevents::Design("Opening Community Chest:" +
                        std::to_string(_model->GetMultiplier(multiplierIndex)));
}

// Leaves the scene after the claim: the curtain, the unload, and the turn back on the board.
void CommunityChestController::LeaveScene() {
  auto unload = [this] {
    GameManager* hub = GameManager::instance();
    // Gives the turn back and returns the chest to the board. It is handed to the unload in two
    // places and also runs directly when there is no scene controller, so leaving does not depend
    // on a single callback.
    auto after = [this] {
      if (GameManager* h = GameManager::instance()) h->setCanRollAgain(true, 1.3f, true);
      if (boardChest) boardChest->PlayAnimationEnter();
    };
    if (hub == nullptr || hub->sceneController == nullptr) return after();
    hub->sceneController->UnLoadSceneCommunityChest(nullptr, after, 1, 0, after);
  };
  if (transitionPanel) {
    transitionPanel->OpenTransitionFromCommunityChestScene(std::move(unload), false);
  } else {
    unload();
  }
}

}  // namespace game

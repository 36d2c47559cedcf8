// Invites: the player's code and its share, a newcomer's code entry, the
// newcomers the game-data pull reports (saved at once, shown one panel each)
// and the milestone rewards of the invite panel's bar.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "game/backend/Server/APIManager.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardPanelItem.h"
#include "game/social/Friends/EnterInviteCodePanelView.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/InviteFriendPanelView.h"
#include "game/social/Friends/NewFriendPanelView.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Notice/WaitingPanelController.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "platform/share/ShareSheet.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

constexpr const char* kNoInternet = "لطفا دسترسی خود به اینترنت را بررسی کنید";
constexpr const char* kShareTitle = "لینک دعوت";
constexpr const char* kShareText =
    // The face emoji travels to other apps only (the game never draws this
    // text, and its fonts have no emoji), so it is written as its bytes.
    "همه دارن بازی میکنن، فقط تو نیستی! "
    "\xF0\x9F\x98\xAE"
    " بیا زودتر وارد شو تا رقابت رو از دست ندیم . کد دعوتت : ";
// The required total when the table has no milestone.
constexpr int kDefaultRequiredInvites = 10;
// Newcomers waiting to be counted: far more than any pull reports.
constexpr std::size_t kMaxPendingInvitees = 200;
// A typed code: at least 2 characters, and no longer than a code can be.
constexpr std::size_t kMinCodeCharacters = 2;
// Counted in bytes, unlike the minimum, and applied both to codes typed by the player and to the
// code the backend sends.
constexpr std::size_t kMaxCodeBytes = 64;
// The longest GetNewFriendsList waits for a login token before it goes on to the pull without one.
constexpr double kPullTokenWaitSeconds = 30;

// Null when there is no game manager or it has no panel manager; callers must then do without the
// queue.
IPanelManager* Queue() {
  GameManager* hub = GameManager::instance();
  return hub != nullptr ? hub->panelManager.get() : nullptr;
}

}  // namespace

// ---- Milestones -------------------------------------------------------------------

std::vector<int> FriendsController::MilestoneCounts() const {
  std::vector<int> counts;
  if (!Ready()) return counts;
  for (const auto& milestone : Config().inviteRewards) counts.push_back(milestone.inviteCount);
  return counts;
}

// Takes the last row as the final goal, so the milestone table has to be in ascending order of
// invite count.
int FriendsController::RequiredInviteCount() const {
  const std::vector<int> counts = MilestoneCounts();
  return counts.empty() ? kDefaultRequiredInvites : counts.back();
}

std::vector<std::pair<config::RewardItems, std::string>> FriendsController::GetRewardItem(
    int indexMilestone) {
  std::vector<std::pair<config::RewardItems, std::string>> pairs;
  // An index outside the table gives an empty row instead of reading past the end.
  if (!Ready() || indexMilestone < 0 ||
      indexMilestone >= static_cast<int>(Config().inviteRewards.size()))
    return pairs;
  for (const auto& reward : ToRewards(Config().inviteRewards[std::size_t(indexMilestone)].rewards))
    pairs.emplace_back(reward->GetRewardItem(), reward->ShowAmount());
  return pairs;
}

void FriendsController::InviteFriendsPanelFromAnotherPlace() {
  if (!Ready() || invitePanel == nullptr) return;
  // Once the last milestone is reached the panel has nothing more to offer, so other places no
  // longer bring it up.
  if (Doc().FriendsInvitedCount >= RequiredInviteCount()) return;
  // The panel is filled by the callback when its turn comes, so it shows the counts of that moment
  // and not those at queueing time.
  if (IPanelManager* queue = Queue())
    queue->AddPanelToReserve(ReservePanelInfo(
        invitePanel, [this] { SetInvitePanel(true); }, SceneType::Board, true, true));
}

void FriendsController::OpenInvitePanel() {
  if (!Ready() || invitePanel == nullptr) return;
  invitePanel->OpenPanel();
  SetInvitePanel(false);
}

// Fills the panel from the config and the saved count. The flag is only passed on to the share
// button, where it decides how the panel behaves if a code must first be fetched.
void FriendsController::SetInvitePanel(bool isFromAnotherPanel) {
  if (!Ready() || invitePanel == nullptr) return;
  const auto& milestones = Config().inviteRewards;
  std::vector<std::vector<std::pair<config::RewardItems, std::string>>> rows;
  // Skips the last milestone, which is shown apart as the big reward. Writing i + 1 < size avoids
  // the unsigned wrap that size - 1 would give on an empty table.
  for (std::size_t i = 0; i + 1 < milestones.size(); ++i) rows.push_back(GetRewardItem(int(i)));
  int bigDice = 0;
  std::string bigPowerUp = "0";
  int crowns = 0;
  if (!milestones.empty()) {
    // The big reward's entries are read by position: dice, power-up, crowns.
    const auto big = ToRewards(milestones.back().rewards);
    // Each position is checked for both size and type, so a shorter or differently ordered reward
    // list leaves the matching default of 0 in place.
    if (big.size() > 0)
      if (auto dice = std::dynamic_pointer_cast<DiceReward>(big[0])) bigDice = dice->GetAmount();
    if (big.size() > 1)
      if (auto power = std::dynamic_pointer_cast<PowerUpReward>(big[1]))
        bigPowerUp = power->ShowAmount();
    // Crowns are filled in only for a premium live-ops reward that is active at this moment;
    // otherwise the panel gets 0.
    if (big.size() > 2)
      if (auto live = std::dynamic_pointer_cast<LiveOpsReward>(big[2]);
          live && live->GetLiveOpsType() == config::LiveOpsRewardType::Premium && live->IsActive())
        crowns = live->GetAmount();
  }
  const int invited = Doc().FriendsInvitedCount;
  const int required = RequiredInviteCount();
  GameManager* hub = GameManager::instance();
  const bool contestRunning = hub != nullptr && hub->tournamentPremiumController != nullptr &&
                              hub->tournamentPremiumController->IsActive();
  invitePanel->SetInvitePanel(
      rows, bigDice, bigPowerUp, crowns, contestRunning, invited, required,
      [this, isFromAnotherPanel] { ShareInviteCodeBtn(isFromAnotherPanel); }, invited > 0);
  // Nothing is added and no callback is given, so this only draws the current standing.
  // GiveInviteReward makes the call that carries new invites and pays for them.
  invitePanel->UpdateProgressBar(invited, 0, required, MilestoneCounts(), nullptr, false);
}

// ---- Sharing the code ----------------------------------------------------------------

std::string FriendsController::WriteSharePicture() {
  // An empty path stands for no picture. The same value is returned when saving fails, and the
  // share request is still built with its text and link.
  if (share_ == nullptr || share_->Folder().empty()) return "";
  std::error_code error;
  // The error_code overload keeps a folder that cannot be created from throwing; the outcome is
  // then judged by whether SavePng succeeds.
  std::filesystem::create_directories(share_->Folder(), error);
  // The invite picture: the game's colours on a square.
  engine::RgbaImage picture(512, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      // Stripes 64 pixels high: rows 0 to 63 are green, 64 to 127 amber, and so on for eight
      // stripes.
      const bool band = (y / 64) % 2 == 0;
      picture.Set(x, y, band ? engine::Color{46, 125, 50, 255} : engine::Color{255, 179, 0, 255});
    }
  const std::string path = (share_->Folder() / shareImageName).string();
  return engine::SavePng(picture, path) ? path : "";
}

void FriendsController::ShareInviteCodeBtn(bool isFromAnotherPanel) {
  if (!Ready()) return;
  // Without a code there is nothing to share yet. NoInviteCodeForShare fetches one and then calls
  // this method again.
  if (Doc().InviteCode.empty()) {
    StartCoroutine(NoInviteCodeForShare(isFromAnotherPanel));
    return;
  }
  outsideevents::Design("Invite sent");
  platform::ShareRequest request;
  request.title = kShareTitle;
  request.text = std::string(kShareText) + Doc().InviteCode + "\nلینک دانلود:" + GetDownloadLink();
  request.url = GetDownloadLink();
  request.filePath = WriteSharePicture();
  if (share_ == nullptr) {
    engine::Log::Warning("Invite: no share sheet on this device");
    return;
  }
  share_->Share(std::move(request));
}

// Gets a code in three dependent steps: a guest login if there is no token, a push of the game
// data, then the fetch. Each step runs only if the one before it succeeded, and a failure in any
// of them ends in the no-internet notice.
engine::Routine FriendsController::NoInviteCodeForShare(bool isFromAnotherPanel) {
  const PanelBehavior behavior =
      invitePanel ? invitePanel->Behavior : PanelBehavior::CloseOnNewPanel;
  // Keeps the invite panel from closing when the waiting panel opens over it. The earlier
  // behaviour is remembered above and has to be put back on each way out.
  if (isFromAnotherPanel && invitePanel) invitePanel->Behavior = PanelBehavior::StayOpen;
  GameManager* hub = GameManager::instance();
  if (hub && hub->waitingPanel) hub->waitingPanel->OpenWaitingPanel("");
  auto restore = [this, behavior] {
    if (invitePanel) invitePanel->Behavior = behavior;
  };
  bool ok = CanRequest();
  APIManager* api = APIManager::instance();
  if (ok && Data().GetUserAuthToken().empty()) {
    // `ok` is cleared before each request, so a routine that ends without calling back counts as a
    // failure. The callbacks write to it by reference, which works because the coroutine's frame
    // keeps it alive across the co_await.
    ok = false;
    if (api != nullptr) {
      engine::Routine login = api->GuestAuthIE([&ok](bool done) { ok = done; });
      co_await login;
    }
  }
  if (ok && api != nullptr) {
    ok = false;
    engine::Routine push = api->PushGameData([&ok](bool done) { ok = done; });
    co_await push;
  }
  if (ok) {
    ok = false;
    engine::Routine fetch = GetInviteCodeIE([&ok](bool done) { ok = done; });
    co_await fetch;
  }
  CloseWaitingPanel();
  if (!ok) {
    ShowNotice(kNoInternet);
    restore();
    co_return;
  }
  if (!isFromAnotherPanel) OpenRequestTab();
  restore();
  // The check prevents a loop: with an empty code, ShareInviteCodeBtn would start this routine
  // over again.
  if (!Doc().InviteCode.empty()) ShareInviteCodeBtn(isFromAnotherPanel);
}

// Reports through `onCompleted` in each outcome: not ready, success, failure or no answer. Success
// means that a usable code was stored, not merely that a reply came.
engine::Routine FriendsController::GetInviteCodeIE(std::function<void(bool)> onCompleted) {
  if (!Ready() || !CanRequest()) {
    if (onCompleted) onCompleted(false);
    co_return;
  }
  bool answered = false;
  engine::Routine request = requests_->GetRequest(
      endpoints_->GetInviteCode(),
      [this, onCompleted, &answered](const ServerReply& reply) {
        answered = true;
        engine::Log::Info("Get Invite Code Successful: ", reply.Text().size(), " bytes");
        const bool saved = SaveInviteCode(reply);
        if (onCompleted) onCompleted(saved);
      },
      [onCompleted, &answered](const std::string& error) {
        answered = true;
        engine::Log::Warning("Get Invite Code Failed: ", error);
        if (onCompleted) onCompleted(false);
      },
      true);
  co_await request;
  // Without a token the pipeline ends the request with no answer.
  if (!answered && onCompleted) onCompleted(false);
}

// A reply that cannot be read, or whose code is empty or longer than 64 bytes, is refused before
// the assignment, so a code already held is not overwritten.
bool FriendsController::SaveInviteCode(const ServerReply& json) {
  std::string error;
  auto parsed = ReadReplyRecord<GetInviteCodeResponse>(json, &error);
  if (!parsed) {
    engine::Log::Error("Failed to parse invite code: ", error);
    return false;
  }
  if (parsed->code.empty() || parsed->code.size() > kMaxCodeBytes) {
    engine::Log::Error("The invite code reply holds no usable code");
    return false;
  }
  Doc().InviteCode = parsed->code;
  return true;
}

// ---- Entering a code ---------------------------------------------------------------------

void FriendsController::SubmitFriendInviteCodeBtn(const std::string& inputInviteCode) {
  if (!Ready()) return;
  // The minimum is counted in characters and the maximum in bytes, since UTF-8 letters differ in
  // length: a code of two Persian letters is 2 characters but 4 bytes. Too short is ignored
  // silently, too long gets a notice.
  if (EnterInviteCodePanelView::CharacterCount(inputInviteCode) < kMinCodeCharacters) return;
  if (inputInviteCode.size() > kMaxCodeBytes) {
    ShowNotice("کد دعوت معتبر نیست.");
    return;
  }
  if (GameManager* hub = GameManager::instance(); hub && hub->waitingPanel)
    hub->waitingPanel->OpenWaitingPanel("");
  StartCoroutine(ConfirmInviteCodeIE(inputInviteCode));
}

// Takes the code by value: the coroutine outlives the call that started it, so a reference to the
// caller's string could dangle after the first suspension.
engine::Routine FriendsController::ConfirmInviteCodeIE(std::string inputInviteCode) {
  if (!CanRequest()) {
    CloseWaitingPanel();
    ShowNotice(kNoInternet);
    co_return;
  }
  if (Data().GetUserAuthToken().empty()) {
    // Starts as false, so a missing APIManager or a login that never reports back is treated as a
    // failed login.
    bool ok = false;
    if (APIManager* api = APIManager::instance()) {
      engine::Routine login = api->GuestAuthIE([&ok](bool done) { ok = done; });
      co_await login;
    }
    if (!ok) {
      ShowNotice(kNoInternet);
      CloseWaitingPanel();
      co_return;
    }
  }
  const std::string body = platform::json::Json(CodeRequestBody{inputInviteCode}).dump();
  bool answered = false;
  engine::Routine request = requests_->PostRequest(
      endpoints_->ConfirmInviteCode(), body,
      [this, inputInviteCode, &answered](const ServerReply& reply) {
        answered = true;
        engine::Log::Info("Confirm Invite Code Successful: ", reply.Text().size(), " bytes");
        CloseWaitingPanel();
        // The entry panel closes and the first-time flag is cleared after any successful request,
        // even if the reply names no inviter. The error branch does neither, so the player can try
        // again.
        CheckConfirmInviteCode(reply, inputInviteCode);
        if (enterInviteCodePanel != nullptr) enterInviteCodePanel->ClosePanel();
        CloseEnterInviteCode();
      },
      [this, &answered](const std::string& error) {
        answered = true;
        engine::Log::Warning("Confirm Invite Code Failed: ", error);
        CloseWaitingPanel();
        ShowNotice(error);
      },
      true);
  co_await request;
  // A request can end with neither callback run; without this line the waiting panel opened by
  // SubmitFriendInviteCodeBtn would stay up.
  if (!answered) CloseWaitingPanel();
}

void FriendsController::CheckConfirmInviteCode(const ServerReply& json,
                                               const std::string& inviteCode) {
  if (!Ready()) return;
  std::string error;
  auto parsed = ReadReplyRecord<ConfirmInviteCodeResponse>(json, &error);
  if (!parsed || parsed->senderUser.userName.empty()) {
    engine::Log::Error("Failed to parse the invite code confirmation: ",
                       parsed ? "no inviter" : error);
    return;
  }
  // Copied out because `activate` may run long after this method has returned and the parsed reply
  // is gone.
  const ConfirmInviteCodeUserInfo inviter = parsed->senderUser;
  auto activate = [this, inviter, inviteCode] {
    if (newFriendPanel != nullptr)
      newFriendPanel->SetPanelInfo(inviter.userName, inviter.userIndexAvatar, inviter.userAvatar,
                                   nullptr);
    // The inviter's device id stays out of analytics: it is another player's.
    Vevivediv::SendDesignEvent("Friends", "InvitedBy",
                               {{"InviterName", inviter.userName}, {"InviteCode", inviteCode}});
    Doc().HasNewTimeline = true;
    CheckIconNotification();
  };
  IPanelManager* queue = Queue();
  // With a queue and a panel, the timeline mark and icon check wait until the panel is shown;
  // lacking either, they happen at once.
  if (queue != nullptr && newFriendPanel != nullptr)
    queue->AddPanelToReserve(
        ReservePanelInfo(newFriendPanel, activate, SceneType::Board, false, true));
  else
    activate();
}

void FriendsController::CloseEnterInviteCode() {
  // The flag flips once, so later calls return here and do not commit the player state again.
  if (!Ready() || !Doc().IsFirstTimeEnter) return;
  Doc().IsFirstTimeEnter = false;
  Data().CommitPlayerState();
}

// ---- Newcomers from the pull --------------------------------------------------------------

engine::Routine FriendsController::GetNewFriendsList() {
  if (!Ready()) co_return;
  APIManager* api = APIManager::instance();
  if (api != nullptr && CanRequest()) {
    // The first start logs in while the scene starts: the pull waits for the
    // token (a while, not for ever: offline there is none).
    const double t0 = Data().Clock().unscaledTime();
    co_await engine::WaitUntil([this, t0] {
      return !Data().GetUserAuthToken().empty() ||
             Data().Clock().unscaledTime() - t0 > kPullTokenWaitSeconds;
    });
    // Stays empty if the pull never reports back, which is then handled like a pull that brought
    // nothing.
    std::optional<std::vector<PullGameDataItem>> items;
    engine::Routine pull = api->PullGameData(
        [&items](std::optional<std::vector<PullGameDataItem>> got) { items = std::move(got); });
    co_await pull;
    if (items) {
      // The type is compared in lower case, and only the first matching item is used.
      auto found = std::find_if(items->begin(), items->end(), [](const PullGameDataItem& item) {
        std::string type = item.type;
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return type == "add-friend";
      });
      if (found != items->end() && !found->targetUsers.empty())
        ReceiveNewcomers(found->targetUsers);
    }
  }
  ShowPendingNewcomers();
}

// Stores the newcomers and reports them to analytics, but pays nothing. Payment is left to
// GiveInviteReward, which works from the saved list, so a restart in between does not lose them.
void FriendsController::ReceiveNewcomers(const std::vector<NewFriendData>& newcomers) {
  if (!Ready() || newcomers.empty()) return;
  auto& pending = Doc().PendingInvitees;
  const auto& milestones = Config().inviteRewards;
  for (const NewFriendData& newcomer : newcomers) {
    if (pending.size() >= kMaxPendingInvitees) {
      engine::Log::Warning("Invites: too many newcomers waiting; the rest are dropped");
      break;
    }
    pending.push_back({newcomer.userName, newcomer.userIndexAvatar, newcomer.userAvatar});
    // The total this newcomer will bring once the waiting ones are counted. With 3 counted and 1
    // already waiting, the push above makes 2 waiting, so c is 5.
    const int c = Doc().FriendsInvitedCount + int(pending.size());
    outsideevents::Design("Invited friends:" + std::to_string(c));
    // The newcomer's device id stays out of analytics: it is another player's.
    Vevivediv::SendDesignEvent("Friends", "InvitedANewUser", {{"InvitedName", newcomer.userName}});
    int dice = 0;
    VevivedivMap pawns = VevivedivMap::array();
    VevivedivMap powerUps = VevivedivMap::array();
    for (const auto& milestone : milestones) {
      // An exact match is enough here because c rises by one with each newcomer, so no milestone
      // is jumped over.
      if (milestone.inviteCount != c) continue;
      for (const auto& reward : ToRewards(milestone.rewards)) {
        if (auto d = std::dynamic_pointer_cast<DiceReward>(reward)) dice += d->GetAmount();
        if (auto p = std::dynamic_pointer_cast<PawnReward>(reward))
          pawns.push_back(std::string(config::EnumName(p->GetPawnType())));
        if (auto u = std::dynamic_pointer_cast<PowerUpReward>(reward))
          powerUps.push_back(
              {std::string(config::EnumName(u->GetPowerUpType())), u->GetDuration() * 60});
      }
    }
    Vevivediv::SendDesignEvent(
        "Friends", "InvitationRewardBar",
        {{"Count", c}, {"Rewards", {{"Dice", dice}, {"Pawns", pawns}, {"PowerUps", powerUps}}}});
  }
  Doc().HasNewTimeline = true;
  // The backend reports a newcomer once: it is saved before anything shows.
  Data().CommitPlayerState();
  CheckIconNotification();
}

void FriendsController::ShowPendingNewcomers() {
  if (!Ready()) return;
  // A copy, because GiveInviteReward can clear the stored list.
  const auto pending = Doc().PendingInvitees;
  if (pending.empty()) return;
  IPanelManager* queue = Queue();
  if (queue == nullptr || invitePanel == nullptr) {
    // Nothing to show them in: counted and paid at once.
    GiveInviteReward(int(pending.size()));
    return;
  }
  if (newFriendPanel != nullptr) {
    // Each callback holds its own copy of the newcomer, since it runs only when the queue reaches
    // that panel.
    for (const auto& newcomer : pending)
      queue->AddPanelToReserve(ReservePanelInfo(
          newFriendPanel,
          [this, newcomer] {
            newFriendPanel->SetPanelInfo(newcomer.userName, newcomer.userIndexAvatar,
                                         newcomer.userAvatar, nullptr);
          },
          SceneType::Board, false, true));
  }
  // Queued after the newcomers' panels, so the bar moves once they have been introduced. This
  // number only drives the bar; the reward step counts the saved list again.
  const int n = int(pending.size());
  queue->AddPanelToReserve(ReservePanelInfo(
      invitePanel, [this, n] { GiveInviteReward(n); }, SceneType::Board, false, true));
}

// Draws the bar and hands the payment to it as a callback. The saved count must stay unchanged
// until `grant` runs, because the bar starts from it.
void FriendsController::GiveInviteReward(int newInvitedCount) {
  if (!Ready()) return;
  auto grant = [this] {
    auto& pending = Doc().PendingInvitees;
    // What is counted is what was saved, once: a second activation finds none.
    const int n = int(pending.size());
    if (n == 0) return;
    const int old = Doc().FriendsInvitedCount;
    // Clearing the list and raising the count belong together: a newcomer is either waiting or
    // counted, and ReceiveNewcomers adds both numbers to get its total.
    pending.clear();
    Doc().FriendsInvitedCount = old + n;
    IRewardManager::ItemList items;
    std::vector<std::pair<const char*, double>> events;
    for (const auto& milestone : Config().inviteRewards) {
      // Pays milestones above the old count up to and including the new one. From 2 with 3 new
      // invites, milestones 3 and 5 pay, while 2 was paid before and 6 has to wait.
      if (milestone.inviteCount <= old || milestone.inviteCount > old + n) continue;
      for (const auto& reward : ToRewards(milestone.rewards)) {
        if (auto item = RewardPanelItemFor(reward)) items.push_back(item);
        if (auto cash = std::dynamic_pointer_cast<CashReward>(reward))
          events.emplace_back("Money", double(cash->GetAmount()));
        if (auto dice = std::dynamic_pointer_cast<DiceReward>(reward))
          events.emplace_back("Dice", dice->GetAmount());
      }
    }
    IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
    // With no reward hand-over to follow, the new count has to be committed here. This is the
    // usual path when no milestone was crossed.
    if (items.empty() || panel == nullptr) {
      if (!items.empty()) engine::Log::Error("Invites: no reward panel; the milestone is lost");
      Data().CommitPlayerState();
      return;
    }
    // The count and the pending rewards commit together in the hand-over.
    panel->GetMultipleRewards(
        items, "InviteReward", std::make_shared<DefaultRewardHeaderConfig>(),
        [events] {
          for (const auto& [currency, amount] : events)
            outsideevents::Earned(currency, amount, "System Reward", "Friends");
        },
        RewardStyle::None, true, false, SceneType::Board);
  };
  // Without a panel there is no bar to run the callback, so the newcomers are counted straight
  // away.
  if (invitePanel == nullptr) {
    grant();
    return;
  }
  // Refreshes the panel at the old count first; the call below then adds the new invites on top of
  // it.
  SetInvitePanel(false);
  invitePanel->UpdateProgressBar(Doc().FriendsInvitedCount, newInvitedCount, RequiredInviteCount(),
                                 MilestoneCounts(), grant, true);
}

}  // namespace game

#include "game/core/GamePlay/Management/HubServices.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/core/Data/FriendPicture.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Analytics/IVevivedivManager.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"

namespace game {
namespace {

// Stands in while the outside analytics are not running: each event is
// logged instead of sent.
class LoggingOutsideAnalytics final : public IOutsideAnalytics {
 public:
  void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                        const std::string& itemType, const std::string& itemId) override {
    engine::Log::Debug("Resource event not sent (no analytics): ",
                       flow == ResourceFlow::Source ? "Source " : "Sink ", currency, " ", amount,
                       " ", itemType, " ", itemId);
  }
  void NewDesignEvent(const std::string& eventName) override {
    engine::Log::Debug("Design event not sent (no analytics): ", eventName);
  }
  void SetSessionRecordingUserId(const std::string& /*userId*/) override {}
  std::string SessionRecordingUrl() override { return ""; }
  std::string DeviceUniqueIdentifier() override { return ""; }
  void SetGameAnalyticsUserId(const std::string& /*id*/) override {
    engine::Log::Info("Game-analytics user id not set (no analytics)");
  }
  void SetAppAnalyticsUserId(const std::string& /*id*/) override {
    engine::Log::Info("App-analytics user id not set (no analytics)");
  }
  void RequestAppAnalyticsInstanceId(InstanceIdCallback /*done*/) override {
    // No analytics to ask: nothing answers, as a request that is never
    // answered, rather than a failure of a service that is not there.
    engine::Log::Info("App-analytics instance id not requested (no analytics)");
  }
};

}  // namespace

// Returns null when no manager is registered, so callers must check the result, unlike that of the
// Current accessors.
IVevivedivManager* IVevivedivManager::Instance() {
  return engine::Registry::Get<IVevivedivManager>();
}

// With a manager, the callback is moved into it and may run after this returns, so it should not
// capture anything that can be gone by then; RunStartSequence looks the hub up again inside its
// callback for this reason. Without a manager it runs before this returns.
void IVevivedivManager::SendWhenSdkAccepts(std::function<void()> send) {
  if (IVevivedivManager* manager = Instance()) {
    manager->WhenSdkAccepts(std::move(send));
  } else if (send) {
    // The check above matters because calling an empty std::function throws.
    send();
  }
}

std::pair<std::string, FriendPicture> IFriendsController::GetRealFriendData(const std::string& id) {
  engine::Log::Error("The friend with id ", id, " does not exist");
  return {"", {}};
}

const std::vector<BasePanel*>& IPanelManager::GetActivePanelList() const {
  // The list is static because the function returns a reference, and a local one would be
  // destroyed on return.
  static const std::vector<BasePanel*> none;
  return none;
}

void IRewardManager::GetMultipleRewards(const ItemList& inputRewards,
                                        const std::string& rewardReason,
                                        std::shared_ptr<RewardHeaderConfig> /*rewardHeaderConfig*/,
                                        std::function<void()> doAfterReward,
                                        RewardStyle /*inputStyle*/, bool /*panelForceActive*/,
                                        bool /*extraParticle*/, SceneType /*popScene*/) {
  engine::Log::Error("No reward panel: ", inputRewards.size(), " rewards (reason \"", rewardReason,
                     "\") cannot be shown or paid");
  // The continuation still runs, so a flow that waits for the reward panel does not get stuck. Its
  // running is therefore no proof that the rewards were paid.
  if (doAfterReward) doAfterReward();
}

// The UI hub registers itself under each of its roles; a role without one
// does nothing.
template <typename Role>
Role& RegisteredUiRole() {
  if (auto* registered = engine::Registry::Get<Role>()) return *registered;
  // Each role gets its own static object, made on first use. This needs the role to be
  // constructible, so a pure virtual function added to such an interface would break the build
  // here.
  static Role none;
  return none;
}

IUiBoardView& IUiBoardView::Current() {
  return RegisteredUiRole<IUiBoardView>();
}

IUiPanels& IUiPanels::Current() {
  return RegisteredUiRole<IUiPanels>();
}

IUiRewardPanel& IUiRewardPanel::Current() {
  return RegisteredUiRole<IUiRewardPanel>();
}

IUiNoticePanel& IUiNoticePanel::Current() {
  return RegisteredUiRole<IUiNoticePanel>();
}

ISoundManager& ISoundManager::Current() {
  if (auto* registered = engine::Registry::Get<ISoundManager>()) return *registered;
  static ISoundManager silence;
  return silence;
}

IOutsideAnalytics& IOutsideAnalytics::Current() {
  if (auto* registered = engine::Registry::Get<IOutsideAnalytics>()) return *registered;
  // This fallback is a logging class, not the bare interface, so events that go nowhere can still
  // be seen in the log.
  static LoggingOutsideAnalytics fallback;
  return fallback;
}

}  // namespace game

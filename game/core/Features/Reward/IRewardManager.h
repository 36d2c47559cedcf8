#pragma once
// The reward panel, through which every reward is shown and paid. Every operation does nothing by
// default.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GamePlay/Management/SceneType.h"

namespace game {

class IRewardManagerItemType;
class RewardHeaderConfig;
// The panel's styles (game/core/Features/Reward/RewardStyle.h): declared
// here, so only the files that name a style include the list.
enum class RewardStyle : int32_t;

// One set for the reward panel, as GetMultipleRewards takes it.
struct RewardSetRequest {
  std::vector<std::shared_ptr<IRewardManagerItemType>> items;
  std::string reason;
  std::shared_ptr<RewardHeaderConfig> header;
  std::function<void()> doAfterReward;
  RewardStyle style{};  // RewardStyle::None
  bool panelForceActive = true;
  bool extraParticle = false;
  SceneType popScene = SceneType::Board;
  // Saved at once, shown this many seconds later (an animation that leads
  // up to the rewards plays meanwhile).
  double showAfterSeconds = 0;
};

// The one panel through which every reward of the game is shown and paid. A
// set handed over is saved before anything shows and each item is paid, and
// forgotten, in one save; a set the process died with is shown again at the
// next start.
class IRewardManager {
 public:
  using ItemList = std::vector<std::shared_ptr<IRewardManagerItemType>>;

  virtual ~IRewardManager() = default;
  // Shows the items (dropping invalid ones) with a reason for the closing
  // snapshot, a header and a style; `doAfterReward` runs once when the panel
  // has closed. Forced: at once, whatever is queued or open; else queued for
  // `popScene`. Without a panel nothing can be paid: the call is logged.
  virtual void GetMultipleRewards(const ItemList& inputRewards, const std::string& rewardReason,
                                  std::shared_ptr<RewardHeaderConfig> rewardHeaderConfig,
                                  std::function<void()> doAfterReward, RewardStyle inputStyle,
                                  bool panelForceActive, bool extraParticle, SceneType popScene);
  // Several sets saved in one commit, with whatever the caller changed
  // before: a kill keeps all of them or none. Shown one after another.
  virtual void GetRewardSets(std::vector<RewardSetRequest> sets) {
    for (RewardSetRequest& set : sets)
      GetMultipleRewards(set.items, set.reason, set.header, std::move(set.doAfterReward), set.style,
                         set.panelForceActive, set.extraParticle, set.popScene);
  }
  // Reward sets handed over and not yet paid in full.
  virtual int PendingRewardSetCount() { return 0; }
  // A set is on screen (showing, waiting for its collect or being paid).
  virtual bool IsShowingRewards() const { return false; }
};

}  // namespace game

#pragma once
// The reward panel as the UI hub hands it out: what most features grant
// through, so it has a header of its own. None by default.

namespace game {

class IRewardManager;

class IUiRewardPanel {
 public:
  virtual ~IUiRewardPanel() = default;
  virtual IRewardManager* rewardManager() { return nullptr; }

  // The reward panel's holder registered in the engine registry, else one
  // that holds none.
  static IUiRewardPanel& Current();
};

}  // namespace game

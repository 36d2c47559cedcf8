#pragma once
// The daily reward. Every operation does nothing by default.

namespace game {

class BasePanel;

class IDailyRewardScript {
 public:
  virtual ~IDailyRewardScript() = default;
  virtual bool IsDailyRewardUnlocked() { return false; }
  virtual void PrepareDailyReward(bool /*isUnlocked*/) {}
  // The daily-reward panel, opened by the HUD's daily button.
  virtual void OpenPanel() {}
  // The panel itself, for the popup queue; nothing while there is none.
  virtual BasePanel* DailyRewardPanel() { return nullptr; }
};

}  // namespace game

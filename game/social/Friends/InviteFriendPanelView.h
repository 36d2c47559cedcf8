#pragma once
// The invite panel: the milestone rows, the big reward of the last
// milestone, the invited count and the bar, and the share button.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/config/ConfigEnums.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class InviteFriendRewards;

class InviteFriendPanelView : public BasePanel {
 public:
  using Pairs = std::vector<std::pair<config::RewardItems, std::string>>;

  engine::GameObject* firstInvitePanel = nullptr;
  engine::GameObject* bigRewardPanel = nullptr;
  std::vector<InviteFriendRewards*> InviteRewardsArray;
  std::vector<std::string> albumSprites{"album/pack0", "album/pack1", "album/pack2", "album/pack3"};
  engine::ui::Text* bigRewardDiceText = nullptr;
  engine::ui::Text* bigRewardPowerupText = nullptr;
  engine::ui::Text* bigRewardInviteCounterText = nullptr;
  engine::ui::Text* howManyPersonInvitedText = nullptr;
  engine::ui::Text* tournamentPremiumBigRewardText = nullptr;
  engine::GameObject* tournamentPremiumBigReward = nullptr;
  engine::ui::Image* progressBarFill = nullptr;
  engine::ui::Button* shareButton = nullptr;
  engine::ui::Button* bigRewardButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  float fillBarDuration = 1.2f;
  std::function<void()> inviteButtonAction;
  bool gotBigReward = false;
  bool isBigRewardOpen = false;

  void SetInvitePanel(const std::vector<Pairs>& rewards, int bigRewardDiceAmount,
                      const std::string& bigRewardPowerUpAmount, int tournamentPremiumAmount,
                      bool contestRunning, int invitedCount, int totalRequiredCount,
                      std::function<void()> inviteAction, bool doseInvitedFirstPerson);
  // The bar from `currentToken` by `tokenReceive`; `checkRewardAction` runs
  // once it is there (about 0.6 + fillBarDuration + 0.4 s with the animation).
  void UpdateProgressBar(int currentToken, int tokenReceive, int maxToken,
                         std::vector<int> rewardMilestones, std::function<void()> checkRewardAction,
                         bool hasAnime);
  // Each milestone owns an equal share of the first `normalizedTargetFill` of
  // the bar; the last one fills it.
  static float GetFillAmount(int token, const std::vector<int>& rewardMilestones,
                             float normalizedTargetFill);
  void ShareInvite();
  void clickOnBigReward();
  std::string GetAlbumSprite(const std::string& albumType) const;

 protected:
  void Start() override;

 private:
  engine::Routine ShowFirstInvitePopUpIE();
  engine::Routine ShowBigRewardPopUpIE();
  engine::Routine FillProgressBarIE(float start, float end, std::function<void()> action,
                                    bool hasAnime);
  engine::RoutineHandle firstInvite_;
  engine::RoutineHandle bigReward_;
  engine::RoutineHandle fill_;
};

}  // namespace game

#pragma once
// The reward panel as a test watches and taps it, for tests that hold the
// panel but look at nothing else of it: built out of line, so they include
// neither the panel's class nor the reward interface.
//
//   game::RewardManager* panel = testsupport::FindRewardPanel();
//   if (testsupport::CollectTakesTap(*panel)) testsupport::TapCollect(*panel);

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {
class IRewardManager;
class IRewardManagerItemType;
class RewardManager;
enum class RewardStyle : int32_t;
}  // namespace game

namespace testsupport {

// The game's reward panel (the UI hub's), or null.
game::RewardManager* FindRewardPanel();
// The panel behind the reward interface, or null; and the interface of the panel.
game::RewardManager* AsRewardPanel(game::IRewardManager* rewards);
game::IRewardManager* AsRewards(game::RewardManager& panel);

// The panel is up.
bool PanelShown(const game::RewardManager& panel);
// A set is on screen (showing, waiting for its collect or being paid).
bool RewardsShowing(const game::RewardManager& panel);
// Reward sets handed over and not yet paid in full.
int PendingSets(game::RewardManager& panel);
// The show's and the payment's routines run.
bool ShowPlaying(const game::RewardManager& panel);
bool ClaimPlaying(const game::RewardManager& panel);
// The collect button takes a tap.
bool CollectInteractable(const game::RewardManager& panel);
// Up, nothing plays and the collect takes a tap.
bool CollectTakesTap(const game::RewardManager& panel);
// Taps the collect.
void TapCollect(game::RewardManager& panel);

// The set on screen: its items, its style, its header's text and the pawn
// reveal's skip button.
const std::vector<std::shared_ptr<game::IRewardManagerItemType>>& ShownItems(
    const game::RewardManager& panel);
game::RewardStyle ShownStyle(const game::RewardManager& panel);
engine::ui::Text* HeaderText(const game::RewardManager& panel);
engine::ui::Button* SkipPawnButton(const game::RewardManager& panel);
// Skips the pawn reveal as its button does.
void TapSkipPawn(game::RewardManager& panel);

}  // namespace testsupport

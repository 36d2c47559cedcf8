#pragma once
// The colour wheel: the prize of a finished colour set. For each finished
// colour a wheel of ten prize slots is shown; the prize is drawn by weight
// before the wheel turns, the wheel spins and stops on it, and the reward
// panel grants it. Several colours follow one another in the same panel;
// after the last the panel closes and, when the caller held the roll gate,
// the hold is released.
//
// A wheel owed is kept in the preferences store ("ColorWheelPending": the
// colours still to spin and, once drawn, the current prize) from the
// cash-in's start until the reward panel has the prize (the panel's own
// durable list pays it from there); a process stopped in between shows the
// wheel again at the next start, with the prize already drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/board/Board/BoardDescription.h"
#include "game/board/ColorSet/ColorWheelModel.h"
#include "game/core/Features/RewardFeatures.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class ColorWheelPanelView;
class IRewardManagerItemType;

class ColorWheelController : public engine::Component {
 public:
  static constexpr const char* kPendingWheelKey = "ColorWheelPending";
  using Color = TileColor;
  using ItemList = std::vector<std::shared_ptr<IRewardManagerItemType>>;

  ColorWheelPanelView* _view = nullptr;
  std::optional<ColorWheelModel> _model;
  std::vector<Color> colors;
  bool continueRollDice = false;
  ItemList rewards;
  int rewardIndex = 0;
  bool isChest = false;

  // Shows the wheels for `colors` in order, starting now with the first;
  // with `continueRollDice` the roll gate's hold is released when the last
  // wheel closes.
  virtual void GetWheelReward(const std::vector<Color>& colors, bool continueRollDice);
  void SetupNextWheel();
  // The weighted draw of the current wheel's prize.
  void GenerateReward();
  void GenerateBoxReward(int albumRewardCount, const std::vector<float>& albumRarityChance);
  void SendVevivedivGameplayEvent(Color color);
  VevivedivMap CreateVevivedivReward() const;
  void ClaimWheelRewardGA();
  // Developer checks.
  void Test();
  float FindChanceByIndexTest(int index) const;

  // The cash-in of `color` has begun: its wheel is owed from now on.
  void OweWheel(Color color);
  // A wheel series runs now (from the draw until the panel has closed).
  bool IsRunning() const { return running_; }

 protected:
  void Start() override;

 private:
  // Shows the current wheel (its prize drawn) for `color`.
  void ShowWheel(Color color, bool first);
  std::function<void()> AfterStop(Color color);
  engine::Routine ResumeOwedWheel();
  void SavePending(bool drawn);
  void ClearPending();
  std::string CityName() const;

  bool running_ = false;
};

}  // namespace game

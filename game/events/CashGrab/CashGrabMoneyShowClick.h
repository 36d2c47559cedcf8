#pragma once
// The amount a tapped note was worth, shown where it was tapped: "+" and the
// amount in plain digits, drifting up along one of five paths, gone after
// 1.1 s.

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

class CashGrabMoneyShowClick : public engine::Component {
 public:
  static constexpr double kLifetime = 1.1;

  engine::ui::Text* _rewardText = nullptr;

  // Shows the amount and starts its drift (`path` 1 to 5).
  void SetReward(uint64_t moneyWon, int path);

 protected:
  void Update() override;

 private:
  double shown_ = 0;
  float driftX_ = 0;
  bool started_ = false;
};

}  // namespace game

#pragma once
// What the wallet's changes look like: the cash counting up on the top bar,
// icons of dice, shields, XP and tokens flying to their counters along curves,
// amounts floating over the tile that paid or took them, bursts of coins and
// dice, the XP bar filling, and the large shield of a pick-up with its close.
// The texts and the shield row are the top bar's; this view animates towards
// them. Every value it shows is already stored: the wallet saves first and
// then asks for the animation, so nothing here can lose or grant anything.
//
// All of it runs in game time on the frame loop (the flights in fixed steps),
// with the engine's seeded random source, so a run in virtual time replays.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/GamePlay/Currency/ICurrencyView.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace game {

class TopMenu;

class CurrencyAnimations : public engine::Component, public ICurrencyView {
 public:
  // Seconds.
  static constexpr double kCountUpPause = 0.4;
  static constexpr double tileEarnMoneyDelay = 3;
  static constexpr double earnExplodeMoneyDelay = 3;
  static constexpr double addDiceParticleDelay = 2;
  static constexpr double kXpFillSeconds = 0.6;
  static constexpr double kFixedStep = 0.02;
  static constexpr float kLargeShieldSpeed = 2;
  static constexpr float kMinIconSpeed = 0.4f;
  static constexpr float kMaxIconSpeed = 0.46f;
  float numberTransitionDuration = 2;

  // The texts, bars and shield row.
  TopMenu* topMenu = nullptr;
  // Where icons, floating amounts and bursts are made (the HUD canvas).
  engine::GameObject* itemsParent = nullptr;
  // The flight targets that the top bar has no counter for.
  engine::Transform* diceTarget = nullptr;
  // The large shield counter (hidden until a pick-up) and its number.
  engine::GameObject* shieldPrefabFromBoardToMidScreen = nullptr;
  engine::ui::Text* shieldText = nullptr;

  // The length of a count-up: a quarter of numberTransitionDuration for a
  // change of up to three digits, half for four or five, else all of it.
  static float CalculateTranstitionTime(uint64_t startValue, uint64_t endValue,
                                        float numberTransitionDuration = 2);
  // The icons a flight of `amount` shows (at most 25).
  static int AmountOfItems(int amount);

  // Where an amount over a tile floats: `rotation` is the tile's side turn.
  // The amount is turned against it, so it reads upright facing the viewer
  // on every side; it follows its tile while the board camera moves.
  static constexpr engine::Vector2 kTileAmountOffset{0, -60};
  engine::Vector2 TileAmountPoint(engine::Transform* from, int rotation);

  // Icons in flight now (for the window's look and tests).
  int FlyingIcons() const { return flying_; }

  void SetMoneyText(const std::string& text) override;
  void SetHouseText(const std::string& text) override;
  void SetXpText(const std::string& text) override;
  void SetXpFill(float fill) override;
  int ShieldRowLength() const override;
  void ShowShieldIcons(int count) override;
  void ResetActiveShield() override;
  void ShowActiveShields(int count) override;
  engine::Transform* FlightTarget(ItemKind kind) override;

  engine::Routine UpdateMoneyValue(uint64_t startValue, uint64_t endValue,
                                   std::function<void(uint64_t)> show) override;
  engine::Routine ProgressXpIE(float newProgress) override;

  void ItemAnimation(ItemKind kind, int amount, engine::Vector3 from, engine::Transform* to,
                     float positiveRandomDistance, const ItemTemplate* tokenObj,
                     Callback doAfter) override;
  void StartAnimateItem(ItemKind kind, engine::Vector3 from, engine::Transform* to,
                        float positiveRandomDistance, Callback arrived) override;

  engine::Vector3 ScreenPointOf(engine::Transform* tileCenter) override;
  void ShieldAnimation(engine::Vector3 fromScreenPoint, Callback arrived) override;
  engine::Vector3 LargeShieldPosition() override;
  void UpdateShieldText(int remain) override;
  void CloseLargeShield() override;

  void EarnMoneyOnTitle(engine::Transform* from, uint64_t count, int rotation,
                        Callback doAfter) override;
  void EarnMoneyDoubleRollOnTitle(engine::Transform* from, uint64_t count, int rotation,
                                  Callback doAfter) override;
  void LoseMoneyOnTitle(engine::Transform* from, uint64_t count, int rotation,
                        Callback doAfter) override;
  void AddTornamentCurrencyIE(engine::Transform* from, int count, int rotation,
                              Callback doAfter) override;
  void EarnExplodeMoney(engine::Transform* from, Callback doAfter) override;
  void AddDiceParticlesTimerIE(engine::Transform* from, Callback doAfter) override;

 private:
  // A canvas point of a node: its own for a UI node, else through the board's camera.
  engine::Vector2 CanvasPointOf(engine::Transform* node);
  engine::GameObject* MakeIcon(ItemKind kind, const ItemTemplate* tokenObj);
  engine::Routine Flight(engine::GameObject* item, engine::Vector2 from, engine::Vector2 to,
                         float positiveRandomDistance, float speed, bool destroyAtEnd,
                         Callback arrived);
  engine::Routine AfterFlight(engine::RoutineHandle last, Callback doAfter);
  engine::Routine FloatingText(engine::Transform* from, int rotation, std::string text,
                               uint32_t colour, bool coins, double seconds, Callback doAfter);
  engine::Routine Burst(engine::Transform* from, uint32_t colour, int count, double seconds,
                        Callback doAfter);
  engine::Routine befroeDestroy();

  int flying_ = 0;
  engine::RoutineHandle closeShield_;
};

}  // namespace game

#pragma once
// What the wallet shows of its changes: the texts, bars and shield row of the
// top bar, and the animations (count-up, flights of icons, floating amounts
// over tiles, particle bursts, the large shield of a pick-up).
//
// The default shows nothing and ends every animation at once, so the wallet
// runs headless and in tests; the currency animations implement it. An
// animation's completion action runs exactly once when it ends. Animations run
// as routines of the wallet's component and end with it; a template handed to
// a flight is copied if the flight keeps it.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ICurrencyView {
 public:
  using Callback = std::function<void()>;
  // Builds one icon under `parent` (a token's template).
  using ItemTemplate = std::function<engine::GameObject*(engine::Transform* parent)>;

  // The kind of icon a flight creates.
  enum class ItemKind { Dice, Shield, Xp, HouseToken, QuickWinToken, TournamentToken };

  virtual ~ICurrencyView() = default;

  // ---- top bar ----
  virtual void SetMoneyText(const std::string& /*text*/) {}
  virtual void SetHouseText(const std::string& /*text*/) {}
  virtual void SetXpText(const std::string& /*text*/) {}
  virtual void SetXpFill(float /*fill*/) {}
  // Entries of the shield row (-1: no row); capacity icons shown, and the
  // active ones.
  virtual int ShieldRowLength() const { return -1; }
  virtual void ShowShieldIcons(int /*count*/) {}
  virtual void ResetActiveShield() {}
  virtual void ShowActiveShields(int /*count*/) {}

  // Where the icons of a kind fly to in the HUD (nothing: keep the wallet's own).
  virtual engine::Transform* FlightTarget(ItemKind /*kind*/) { return nullptr; }

  // ---- keyed routines (the wallet keeps their handles) ----
  // The money text counting from `startValue` to `endValue`; every value shown
  // is handed to `show`, the last one being `endValue`.
  virtual engine::Routine UpdateMoneyValue(uint64_t /*startValue*/, uint64_t endValue,
                                           std::function<void(uint64_t)> show) {
    show(endValue);
    co_return;
  }
  // The XP bar filling towards `newProgress`.
  virtual engine::Routine ProgressXpIE(float newProgress) {
    SetXpFill(newProgress);
    co_return;
  }

  // ---- flights ----
  // A flight of icons for `amount` (at least 1) from `from` to `to`.
  virtual void ItemAnimation(ItemKind /*kind*/, int /*amount*/, engine::Vector3 /*from*/,
                             engine::Transform* /*to*/, float /*positiveRandomDistance*/,
                             const ItemTemplate* /*tokenObj*/, Callback doAfter) {
    if (doAfter) doAfter();
  }
  // One icon's flight (the shield icons of a pick-up start one by one).
  virtual void StartAnimateItem(ItemKind /*kind*/, engine::Vector3 /*from*/,
                                engine::Transform* /*to*/, float /*positiveRandomDistance*/,
                                Callback arrived) {
    if (arrived) arrived();
  }

  // ---- the large shield of a pick-up ----
  // Where a tile's centre is on the screen.
  virtual engine::Vector3 ScreenPointOf(engine::Transform* /*tileCenter*/) { return {}; }
  // Shows the large shield at `fromScreenPoint` and flies it to the middle.
  virtual void ShieldAnimation(engine::Vector3 /*fromScreenPoint*/, Callback arrived) {
    if (arrived) arrived();
  }
  // The large shield's position (where its icons start).
  virtual engine::Vector3 LargeShieldPosition() { return {}; }
  virtual void UpdateShieldText(int /*remain*/) {}
  virtual void CloseLargeShield() {}

  // ---- amounts over tiles and bursts ----
  virtual void EarnMoneyOnTitle(engine::Transform* /*from*/, uint64_t /*count*/, int /*rotation*/,
                                Callback doAfter) {
    if (doAfter) doAfter();
  }
  virtual void EarnMoneyDoubleRollOnTitle(engine::Transform* /*from*/, uint64_t /*count*/,
                                          int /*rotation*/, Callback doAfter) {
    if (doAfter) doAfter();
  }
  virtual void LoseMoneyOnTitle(engine::Transform* /*from*/, uint64_t /*count*/, int /*rotation*/,
                                Callback doAfter) {
    if (doAfter) doAfter();
  }
  virtual void AddTornamentCurrencyIE(engine::Transform* /*from*/, int /*count*/, int /*rotation*/,
                                      Callback doAfter) {
    if (doAfter) doAfter();
  }
  virtual void EarnExplodeMoney(engine::Transform* /*from*/, Callback doAfter) {
    if (doAfter) doAfter();
  }
  virtual void AddDiceParticlesTimerIE(engine::Transform* /*from*/, Callback doAfter) {
    if (doAfter) doAfter();
  }
};

}  // namespace game

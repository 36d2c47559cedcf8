#pragma once
// The heist: a rival's bank with twelve closed boxes. The player opens them
// one at a time; the n-th box opened reveals the n-th kind of a shuffled
// order (whatever box it is), and the first kind found three times wins its
// amount times the dice multiplier, paid on the reward panel. In a mega heist
// gold replaces silver at the top, worth the diamond amount times a drawn
// mega multiplier. One instance per loaded heist scene; it registers with the
// hub when it wakes.
//
// Timeline: Initialize → entrance (boxes blocked) → ClickOnBtn … → WinHeist
// (the won reward is recorded, the stored rival, bank and mega multiplier are
// dropped) → after 1.5 s the reward panel → its collect pays and unloads.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/City/HeistItemType.h"
#include "game/core/Features/City/IHeistManager.h"
#include "game/core/config/HeistDataSO.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class HeistItem;
class HeistRewardManager;

class HeistManager : public engine::Component, public IHeistManager {
 public:
  using ItemType = HeistItemType;

  static constexpr int kBoxCount = 12;
  static constexpr int kColumns = 4;
  static constexpr int kRows = 3;
  static constexpr int kTutorialRival = 147;
  static constexpr double kWinPanelDelay = 1.5;
  static constexpr const char* kRewardText = "از بانک بازیکن سرقت کردی و کلی جایزه بردی";

  // One tier of the tally board.
  struct ItemProperties {
    ItemType itemType = ItemType::Silver;
    int32_t inBoard = 0;     // boxes of this kind
    int32_t clickCount = 0;  // boxes of this kind opened (0 to 3)
    std::array<engine::GameObject*, 3>
        deactiveGO{};                         // tally marks, the n-th hidden at the n-th find
    engine::GameObject* wonReward = nullptr;  // the kind's win highlight
    engine::anim::Animator* itemAnimator = nullptr;  // the tally icon's animation
    std::array<std::string, 3> animationNames;
  };

  // ---- state (fixed at entry) ----
  bool isMegaHeist = false;
  int32_t multiPlierNumber = 1;
  uint64_t extraHeistReward = 0;
  config::HeistDataSO::BankHeist bankHeistData;
  std::string cityName;
  uint64_t silverHeist = 0, cashHeist = 0, diamondHeist = 0, goldHeist = 0;
  int32_t highRewardCount = 4, mediumRewardCount = 5, smallRewardCount = 3;
  std::array<ItemProperties, 3> itemTypes;  // high, medium, small
  std::vector<ItemType> clickOrderRewards;
  int32_t clickOrderCurrentIndex = 0;
  std::vector<HeistItem*> heistItems;  // row by row, 4 columns × 3 rows
  std::string rivalSprite;
  // The mega multiplier, read in the entrance (0 until then).
  int32_t megaMultiplier = 0;
  // Set once a kind has won.
  bool won = false;
  ItemType wonType = ItemType::Silver;
  // The multiplier badge's background: bit 0 the highest multiplier, bit 1 the
  // high-roller event.
  int multiplierBackgroundIndex = 0;

  // ---- views (built by BuildHeistScene) ----
  engine::ui::Text* rivalLabel = nullptr;
  engine::ui::Image* rivalImage = nullptr;
  engine::ui::Text* diamondLabel = nullptr;
  engine::ui::Text* goldLabel = nullptr;
  engine::GameObject* goldPrize = nullptr;
  engine::GameObject* multiplierBadge = nullptr;
  engine::ui::Text* multiplierText = nullptr;
  engine::ui::Image* multiplierBackground = nullptr;
  engine::anim::Animator* multiplierAnimator = nullptr;
  engine::GameObject* blocker = nullptr;
  engine::anim::Animator* entranceAnimator = nullptr;
  engine::anim::Animator* shakeAnimator = nullptr;
  engine::GameObject* normalBackground = nullptr;
  engine::GameObject* megaBackground = nullptr;
  std::array<engine::GameObject*, 3> plates{};
  std::array<engine::ui::Text*, 3> plateTexts{};
  std::array<engine::anim::Animator*, 3> plateAnimators{};
  // The tally rows, in tier order; per row the icon's label.
  std::array<engine::ui::Text*, 3> tallyLabels{};
  // Per row the pictures of its kind: the icon's and the found marks'.
  std::array<std::vector<engine::ui::Image*>, 3> tallyPictures{};
  HeistRewardManager* rewardManager = nullptr;

  // ---- IHeistManager ----
  void Initialize() override;

  // Box `itemIndex`'s button.
  void ClickOnBtn(int itemIndex);
  void WinHeist(ItemType kind);

  // Rounds down to a multiple of 1000 (more than four digits), of 100 (four
  // digits) or of 10.
  static uint64_t RoundHeistAmount(uint64_t amount);
  // The amount of one kind: the base in single precision times the kind's
  // multiplier, truncated and rounded.
  static uint64_t KindAmount(float base, float multiplier);
  static std::string KindName(ItemType kind);
  // The kind's Persian name on the board.
  static std::string KindLabel(ItemType kind);
  // The sprite key of a loot kind's picture.
  static const char* KindPicture(ItemType kind);
  // Whether the heist plays as the heist tutorial.
  bool InTutorial() const { return inTutorial_; }
  // The entrance has ended: boxes can be opened.
  bool EntranceDone() const { return entranceDone_; }
  // The base before the kind multipliers.
  uint64_t AmountOf(ItemType kind) const;

 protected:
  void Awake() override;

 private:
  ItemProperties* TierOf(ItemType kind);
  void SetRival();
  void SetAmounts();
  void SetTiers();
  void SetClickOrderRewards();
  void SetMultiplierBadge();
  void SendEnterEvent();
  void FillUnshownBoxes();
  void ForgetDrawnHeist();
  void OpenRewardPanel(ItemType kind, uint64_t amount, bool bankrupt);

  engine::Routine EntranceIE();
  engine::Routine TierSoundIE();
  engine::Routine LightSweepIE();
  engine::Routine CountUpIE(engine::ui::Text* label, uint64_t from, uint64_t to, double duration,
                            double delay, std::string sprite);
  engine::Routine WinPanelIE(ItemType kind, uint64_t amount, bool bankrupt);

  bool inTutorial_ = false;
  bool entranceDone_ = false;
  std::string rivalName_;
  engine::RoutineHandle entranceCor_, tierSoundCor_, sweepCor_, winCor_;
  engine::RoutineHandle diamondCountCor_, goldCountCor_;
};

}  // namespace game

/*
 * Runs a heist from entry to reward. Initialize fixes the amounts, the tally tiers and the order
 * in which loot appears, while EntranceIE plays the opening and then unlocks the boxes. Each press
 * in ClickOnBtn takes the next kind from that order, and the third of one kind calls WinHeist,
 * which records the reward before the panel is shown. The flags entranceDone_ and won bound the
 * time in which presses count, and the amounts stay without the game multiplier until they are
 * shown, reported or recorded.
 */
#include "game/city/Heist/HeistManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/city/Heist/HeistItem.h"
#include "game/city/Heist/HeistRewardManager.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/City/IHeistManager.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Tournament/ITournamentLeaderboardController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Pictures/OtherPlayerPicture.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

// The entrance timings are in seconds. With a multiplier above 1 the boxes unlock in a normal
// heist after 0.2 + 1.1 + 2.2 = 3.5 s, otherwise after 0.2 + 2.2 = 2.4 s.
constexpr double kEntranceStart = 0.2;
constexpr double kBadgeMove = 1.1;
constexpr double kDiamondCountDuration = 1.5;
// Delay and count together last 0.7 + 1.5 = 2.2 s, the same as kPop, so the diamond count ends as
// the pop does. Change one and the others need a look.
constexpr double kDiamondCountDelay = 0.7;
constexpr double kPop = 2.2;
constexpr double kGoldCountDuration = 1.0;
constexpr double kPlateStep = 0.15;
constexpr double kSweepStep = 0.25;
constexpr const char* kDiamondSprite = "<sprite=1>";
constexpr const char* kGoldSprite = "<sprite=0>";

// The boxes that shine together, 0.25 s apart: a diagonal sweep.
const std::vector<std::vector<int>> kSweepGroups = {{0},       {1, 4},  {2, 5, 8},
                                                    {3, 6, 9}, {7, 10}, {11}};

void Play(SoundType sound) {
  ISoundManager::Current().PlayAudioClip(sound);
}

// These small helpers skip null references, so a scene that lacks a label, animator or object
// still plays the rest of the heist.
void SetText(engine::ui::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void PlayState(engine::anim::Animator* animator, const std::string& state) {
  if (animator) animator->Play(state, 0.0f);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

std::string Grouped(uint64_t amount) {
  return CurrencyManager::GetDigitWithSpecialChar(amount, ",");
}

}  // namespace

void HeistManager::Awake() {
  // Registers this manager with the hub, so other features reach the running heist through it.
  if (GameManager* hub = GameManager::instance()) hub->heistManager() = this;
}

// The English name goes into analytics events and log lines, so changing it splits the reported
// data. The return after the switch covers a value outside the enum.
std::string HeistManager::KindName(ItemType kind) {
  switch (kind) {
    case ItemType::Silver:
      return "Silver";
    case ItemType::Money:
      return "Money";
    case ItemType::Diamond:
      return "Diamond";
    case ItemType::Gold:
      return "Gold";
  }
  return "Silver";
}

const char* HeistManager::KindPicture(ItemType kind) {
  switch (kind) {
    case ItemType::Silver:
      return "heist/silver";
    case ItemType::Money:
      return "heist/money";
    case ItemType::Diamond:
      return "heist/diamond";
    case ItemType::Gold:
      return "heist/gold";
  }
  return "heist/silver";
}

// The Persian label is what the player reads on the tally board; KindName is its counterpart for
// events.
std::string HeistManager::KindLabel(ItemType kind) {
  switch (kind) {
    case ItemType::Silver:
      return "نقره";
    case ItemType::Money:
      return "پول";
    case ItemType::Diamond:
      return "الماس";
    case ItemType::Gold:
      return "طلا";
  }
  return "نقره";
}

uint64_t HeistManager::RoundHeistAmount(uint64_t amount) {
  return CurrencyManager::RoundAmount(amount);
}

// Scales the bank's base by a kind's multiplier and rounds the result. A base of 1500 and a
// multiplier of 2 give 3000 before rounding.
uint64_t HeistManager::KindAmount(float base, float multiplier) {
  // Single precision, as the designers' table was tuned with: above 2^24 the
  // base and the product lose their last digits.
  const float product = base * multiplier;
  // Written as a negation so that NaN, for which every comparison is false, also ends as 0 along
  // with zero and negative products.
  if (!(product > 0)) return 0;
  // As a float this limit is 2^64. Converting a float that large to uint64_t is undefined, so it
  // is caught before the cast.
  if (product >= 18446744073709551615.0f) return std::numeric_limits<uint64_t>::max();
  return RoundHeistAmount(static_cast<uint64_t>(product));
}

// The amount before the game multiplier. Gold is worth the diamond amount times the mega
// multiplier, taken as at least 1: with diamonds at 3000 and a mega multiplier of 10, it is 30000.
uint64_t HeistManager::AmountOf(ItemType kind) const {
  switch (kind) {
    case ItemType::Silver:
      return silverHeist;
    case ItemType::Money:
      return cashHeist;
    case ItemType::Diamond:
      return diamondHeist;
    case ItemType::Gold:
      return engine::SaturatingMul(diamondHeist, uint64_t(std::max(megaMultiplier, 1)));
  }
  return 0;
}

// Finds the tally row of a kind. Null means that this heist has no such row or that its count is
// zero, and callers have to check for it.
HeistManager::ItemProperties* HeistManager::TierOf(ItemType kind) {
  for (ItemProperties& tier : itemTypes)
    if (tier.itemType == kind && tier.inBoard > 0) return &tier;
  return nullptr;
}

// ---- set-up -----------------------------------------------------------------------------

void HeistManager::Initialize() {
  // The numbered steps below depend on each other: the amounts need the bank, the tiers print the
  // amounts, and the reveal order is drawn from the tiers' counts.
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  if (data == nullptr) {
    engine::Log::Error("Heist: no player state; the heist cannot start");
    return;
  }
  // 1. What the heist is worth is fixed at entry.
  isMegaHeist =
      hub && hub->nextHeistController && hub->nextHeistController->ShouldUserEnterMegaHeist();
  // At least 1, because every payout is multiplied by it and a zero would wipe the reward.
  multiPlierNumber = std::max(data->GetGameMultiplier(), 1);
  extraHeistReward = data->GetExtraHeistReward();
  // The heist tutorial plays while it is not done and the tutorial runs it;
  // without a running tutorial the heist plays as a normal one.
  const bool tutorialDone = data->GetSeeHeistTutorial() != 0;
  const bool tutorialRuns = hub && hub->tutorialManager && hub->tutorialManager->IsActive();
  inTutorial_ = !tutorialDone && tutorialRuns;

  // 2. The look; the entrance starts.
  SetActive(normalBackground, !isMegaHeist);
  SetActive(megaBackground, isMegaHeist);
  SetActive(goldPrize, isMegaHeist);
  for (engine::GameObject* plate : plates) SetActive(plate, false);
  // Covers the boxes until EntranceIE has finished; entranceDone_ guards the same period inside
  // ClickOnBtn.
  SetActive(blocker, true);
  entranceDone_ = false;
  // The routine begins with a 0.2 s wait and reads the amounts only afterwards, so they may be set
  // further down as long as this method does not wait itself.
  StartCoroutine(entranceCor_, EntranceIE());

  // 3. Rival.
  SetRival();
  // 4. City and bank.
  const int city = data->GetCityLevel();
  if (data->citiesMapSO && city >= 0 && city < int(data->citiesMapSO->cityMapDatas.size()))
    cityName = data->citiesMapSO->cityMapDatas[std::size_t(city)].cityName;
  const config::HeistDataSO* heist = data->heistDataSO;
  // Cleared first, so a city without configured banks cannot keep the figures of a bank chosen
  // earlier.
  bankHeistData = {};
  if (heist && city >= 0 && city < int(heist->cityHeistData.size())) {
    const auto& banks = heist->cityHeistData[std::size_t(city)].BankHeist;
    const int bank = data->GetHeistBankIndex();
    if (bank >= 0 && bank < int(banks.size())) {
      // A tier outside the list falls back to the first bank, so a stored index that no longer
      // fits the configuration still gives a playable heist.
      bankHeistData = banks[std::size_t(bank)];
    } else if (!banks.empty()) {
      engine::Log::Warning("Heist: bank tier ", bank, " is not configured; tier 0 is used");
      bankHeistData = banks.front();
    }
  } else {
    engine::Log::Error("Heist: no banks configured for city ", city, "; the bank holds nothing");
  }
  // 5. to 7.
  SetAmounts();
  SetTiers();
  // 8.
  SetClickOrderRewards();
  // 9.
  StartCoroutine(tierSoundCor_, TierSoundIE());
  // 10.
  SetMultiplierBadge();
  // 11.
  SendEnterEvent();
}

// Chooses whose bank is robbed: a fixed configured rival in the tutorial, otherwise the one stored
// for this heist. Only the stored rival can bring a pictureName, so the tutorial uses the sprite
// key.
void HeistManager::SetRival() {
  DataManager& data = *DataManager::Instance();
  std::string name;
  std::string pictureName;
  if (inTutorial_) {
    const auto* rivals = data.rivalsDataSO;
    if (rivals && kTutorialRival < int(rivals->rivalInfos.size())) {
      name = rivals->rivalInfos[kTutorialRival].persianName;
      rivalSprite = rivals->rivalInfos[kTutorialRival].profileSprite;
    } else {
      engine::Log::Error("Heist: the tutorial rival ", kTutorialRival, " is not configured");
    }
  } else {
    const DataManager::RaidRivalInfo rival = data.GetHeistRivalInfo();
    name = rival.name;
    rivalSprite = rival.picture;
    pictureName = rival.pictureName;
  }
  // The name with the word for bank in front is also used as the opponent in the enter event and
  // is passed to the reward panel.
  rivalName_ = "بانک " + name;
  SetText(rivalLabel, rivalName_);
  // A real friend's photo comes from the picture store.
  if (!pictureName.empty())
    ShowOtherPlayerPicture(rivalImage, pictureName, -1, DataManager::TempProfile::None);
  else
    SetSpriteKey(rivalImage, rivalSprite);
}

void HeistManager::SetAmounts() {
  const config::HeistDataSO* heist = DataManager::Instance()->heistDataSO;
  // A negative configured base counts as 0; cast directly to unsigned it would become a huge
  // amount.
  const uint64_t bankBase = uint64_t(std::max(bankHeistData.BaseHeistAmount, 0));
  const float base = static_cast<float>(extraHeistReward + bankBase);
  silverHeist = heist ? KindAmount(base, heist->silverMultiplier) : 0;
  cashHeist = heist ? KindAmount(base, heist->cashMultiplier) : 0;
  diamondHeist = heist ? KindAmount(base, heist->diamondMultiplier) : 0;
  goldHeist = heist ? KindAmount(base, heist->goldMultiplier) : 0;
}

// Fills the three tally rows from highest to lowest. A mega heist puts gold on top and drops
// silver, so each remaining kind moves one row down.
void HeistManager::SetTiers() {
  const std::array<ItemType, 3> normal = {ItemType::Diamond, ItemType::Money, ItemType::Silver};
  const std::array<ItemType, 3> mega = {ItemType::Gold, ItemType::Diamond, ItemType::Money};
  const std::array<int32_t, 3> counts = {highRewardCount, mediumRewardCount, smallRewardCount};
  // Only logged: play goes on with the configured counts, and the reveal order is then shorter or
  // longer than the number of boxes.
  if (counts[0] + counts[1] + counts[2] != kBoxCount)
    engine::Log::Error("Heist: the tier counts do not add up to ", kBoxCount, " boxes");
  for (std::size_t t = 0; t < itemTypes.size(); ++t) {
    ItemProperties& tier = itemTypes[t];
    tier.itemType = isMegaHeist ? mega[t] : normal[t];
    tier.inBoard = counts[t];
    tier.clickCount = 0;
    const std::string stem = tier.itemType == ItemType::Diamond ? "getDimond"
                             : tier.itemType == ItemType::Money ? "getMoney"
                             : tier.itemType == ItemType::Gold  ? "getGold"
                                                                : "getSilver";
    // Indexed by clickCount, so the first diamond plays the name ending in One and the third the
    // one ending in Three.
    tier.animationNames = {stem + "One", stem + "Two", stem + "Three"};
    for (engine::GameObject* mark : tier.deactiveGO) SetActive(mark, true);
    SetActive(tier.wonReward, false);
    SetText(tallyLabels[t], KindLabel(tier.itemType));
    for (engine::ui::Image* picture : tallyPictures[t])
      SetSpriteKey(picture, KindPicture(tier.itemType));
  }
  // SetShown does not touch the lock or the transparent background, so both are reset here for
  // each box.
  for (HeistItem* box : heistItems) {
    if (box == nullptr) continue;
    box->SetMega(isMegaHeist);
    box->SetShown(false);
    SetActive(box->lockBox, true);
    SetActive(box->transparentBG, false);
  }
  // 7. The prize on show.
  SetText(diamondLabel, Grouped(diamondHeist) + kDiamondSprite);
  // Gold starts at the diamond amount times the multiplier, the same value from which EntranceIE
  // counts up, so the label does not jump when the count begins.
  if (isMegaHeist)
    SetText(goldLabel,
            Grouped(engine::SaturatingMul(diamondHeist, uint64_t(multiPlierNumber))) + kGoldSprite);
}

// Decides the loot before any box is pressed. The tutorial's fixed order has its third diamond in
// fifth place, so a normal heist's tutorial is won with the fifth box.
void HeistManager::SetClickOrderRewards() {
  clickOrderRewards.clear();
  clickOrderCurrentIndex = 0;
  if (inTutorial_) {
    clickOrderRewards = {ItemType::Diamond, ItemType::Diamond, ItemType::Silver, ItemType::Money,
                         ItemType::Diamond};
    return;
  }
  std::vector<ItemType> pool;
  for (const ItemProperties& tier : itemTypes)
    pool.insert(pool.end(), std::size_t(std::max(tier.inBoard, 0)), tier.itemType);
  engine::Random& random = engine().random();
  // Drawn without putting back, so each kind appears exactly as often as its tier's inBoard.
  // Counts of 3, 4 and 5 give twelve entries in random order.
  while (!pool.empty()) {
    const int at = random.Range(0, int(pool.size()));
    clickOrderRewards.push_back(pool[std::size_t(at)]);
    pool.erase(pool.begin() + at);
  }
}

void HeistManager::SetMultiplierBadge() {
  // A multiplier of 1 changes no amount, so the badge is hidden and its background is left alone.
  if (multiPlierNumber < 2) {
    SetActive(multiplierBadge, false);
    return;
  }
  SetActive(multiplierBadge, true);
  SetText(multiplierText, std::to_string(multiPlierNumber));
  GameManager* hub = GameManager::instance();
  const bool highest = DataManager::Instance()->GetIsMaxMultiplier();
  const bool highRoller = hub && hub->highRollerController && hub->highRollerController->isRunning;
  // Two flags packed into an index from 0 to 3: the highest multiplier adds 1 and a running high
  // roller adds 2, so both together pick the last colour.
  multiplierBackgroundIndex = (highest ? 1 : 0) | (highRoller ? 2 : 0);
  static constexpr std::array<engine::Color, 4> kBackgrounds = {
      engine::Color{30, 136, 229, 255}, engine::Color{229, 57, 53, 255},
      engine::Color{142, 36, 170, 255}, engine::Color{255, 143, 0, 255}};
  if (multiplierBackground)
    multiplierBackground->color = kBackgrounds[std::size_t(multiplierBackgroundIndex)];
}

// Reports the three tiers in the order of itemTypes, each with the game multiplier applied: a
// diamond amount of 3000 at multiplier 5 is sent as 15000. It runs last in Initialize because it
// needs the rival's name and the tiers.
void HeistManager::SendEnterEvent() {
  const uint64_t multi = uint64_t(multiPlierNumber);
  std::array<uint64_t, 3> tiers{};
  for (std::size_t t = 0; t < itemTypes.size(); ++t) {
    const ItemType kind = itemTypes[t].itemType;
    tiers[t] = engine::SaturatingMul(kind == ItemType::Gold ? goldHeist : AmountOf(kind), multi);
  }
  Vevivediv::SendGameplayEvent("Gameplay/Heist/Enter", {{"OpponentId", rivalName_},
                                                        {"MegaHeist", isMegaHeist},
                                                        {"Multiplier", multiPlierNumber},
                                                        {"GreatReward", tiers[0]},
                                                        {"MediumReward", tiers[1]},
                                                        {"SmallReward", tiers[2]}});
}

// ---- timed routines ---------------------------------------------------------------------

engine::Routine HeistManager::TierSoundIE() {
  // A multiplied heist waits 0.9 s longer, as its entrance first moves the badge.
  co_await engine::Wait(multiPlierNumber > 1 ? 1.9 : 1.0);
  Play(SoundType::Heist_Tiers);
}

// Counts linearly: from 1000 to 5000 in 1.5 s, the label shows 3000 at 0.75 s. The sprite is taken
// by value because the routine outlives the call that starts it.
engine::Routine HeistManager::CountUpIE(engine::ui::Text* label, uint64_t from, uint64_t to,
                                        double duration, double delay, std::string sprite) {
  if (delay > 0) co_await engine::Wait(delay);
  double elapsed = 0;
  while (elapsed < duration) {
    const float t = std::clamp(float(elapsed / duration), 0.0f, 1.0f);
    const float value = float(from) + (float(to) - float(from)) * t;
    SetText(label, Grouped(value > 0 ? uint64_t(value) : 0) + sprite);
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
  }
  // The steps in between are single precision and may miss the last digits, so the exact integer
  // is written at the end. A duration of 0 comes straight here.
  SetText(label, Grouped(to) + sprite);
}

engine::Routine HeistManager::LightSweepIE() {
  // The groups read the boxes as rows of four, and a box's group is its row plus its column. Box 6
  // is in row 1, column 2, so it shines with group 3, and the sweep ends 5 x 0.25 = 1.25 s after
  // it starts.
  for (std::size_t g = 0; g < kSweepGroups.size(); ++g) {
    if (g > 0) co_await engine::Wait(kSweepStep);
    for (int index : kSweepGroups[g])
      if (index < int(heistItems.size()) && heistItems[std::size_t(index)])
        PlayState(heistItems[std::size_t(index)]->boxAnimator, "shine");
  }
}

// Plays the opening in a fixed sequence and is what makes the boxes pressable. Each path to its
// end has to clear the blocker and set entranceDone_, or the heist cannot be played.
engine::Routine HeistManager::EntranceIE() {
  co_await engine::Wait(kEntranceStart);
  const uint64_t multi = uint64_t(multiPlierNumber);
  if (multiPlierNumber > 1) {
    PlayState(multiplierAnimator, "move");
    co_await engine::Wait(kBadgeMove);
    StartCoroutine(diamondCountCor_,
                   CountUpIE(diamondLabel, diamondHeist, engine::SaturatingMul(diamondHeist, multi),
                             kDiamondCountDuration, kDiamondCountDelay, kDiamondSprite));
  }
  PlayState(entranceAnimator, "Pop");
  co_await engine::Wait(kPop);
  // A normal heist ends here; the rest reveals the mega multiplier on the plates.
  if (!isMegaHeist) {
    StartCoroutine(sweepCor_, LightSweepIE());
    SetActive(blocker, false);
    entranceDone_ = true;
    co_return;
  }
  PlayState(entranceAnimator, "bigHeist");
  for (engine::GameObject* plate : plates) SetActive(plate, true);
  co_await engine::Wait(0.1);
  PlayState(shakeAnimator, "move");
  co_await engine::Wait(0.1);
  Play(SoundType::Heist_MegaHeist);
  co_await engine::Wait(0.3);
  StartCoroutine(sweepCor_, LightSweepIE());
  // Read once and kept, so the plates, the gold label and the payout in AmountOf use the same
  // number.
  megaMultiplier = DataManager::Instance()->GetMegaHeistMulti();
  const std::string digits = std::to_string(megaMultiplier);
  PlayState(plateAnimators[0], "moveX");
  co_await engine::Wait(kPlateStep);
  PlayState(plateAnimators[2], "move");
  co_await engine::Wait(kPlateStep);
  PlayState(plateAnimators[1], "move");
  co_await engine::Wait(0.6);
  // The units digit comes first and the tens digit follows. A multiplier of 15 shows 5 and then 1;
  // a multiplier of 7 shows 7 and then 0.
  SetText(plateTexts[2], std::string(1, digits.back()));
  co_await engine::Wait(kPlateStep);
  // The fade of the mega sound is the sound manager's; the second digit shows.
  SetText(plateTexts[1], digits.size() >= 2 ? std::string(1, digits[digits.size() - 2]) : "0");
  co_await engine::Wait(0.7);
  Play(SoundType::Heist_MegaHeist2);
  // With diamonds at 3000, a game multiplier of 5 and a mega multiplier of 10, the label climbs
  // from 15000 to 150000.
  StartCoroutine(
      goldCountCor_,
      CountUpIE(
          goldLabel, engine::SaturatingMul(diamondHeist, multi),
          engine::SaturatingMul(
              engine::SaturatingMul(diamondHeist, uint64_t(std::max(megaMultiplier, 1))), multi),
          kGoldCountDuration, 0, kGoldSprite));
  for (std::size_t p = 0; p < plates.size(); ++p) {
    if (p > 0) co_await engine::Wait(kPlateStep);
    SetActive(plates[p], false);
  }
  SetActive(blocker, false);
  entranceDone_ = true;
}

// ---- opening boxes ----------------------------------------------------------------------

void HeistManager::ClickOnBtn(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= int(heistItems.size()) ||
      heistItems[std::size_t(itemIndex)] == nullptr) {
    engine::Log::Warning("Heist: there is no box ", itemIndex);
    return;
  }
  HeistItem& box = *heistItems[std::size_t(itemIndex)];
  // Presses are dropped before the entrance ends, after a win and on a box already open, so none
  // of them uses up an entry of the reveal order.
  if (won || !entranceDone_ || box.isShown()) return;
  // Keeps the index inside the list when the tier counts gave fewer entries than there are boxes.
  if (clickOrderCurrentIndex >= int(clickOrderRewards.size())) {
    engine::Log::Error("Heist: box ", itemIndex, " opened after the reveal order ran out");
    return;
  }
  // 1. The kind is the order's, whichever box was pressed.
  const ItemType kind = clickOrderRewards[std::size_t(clickOrderCurrentIndex++)];
  // 2.
  box.SetType(kind);
  // Has to follow SetType, since the picture shown is picked from the box's type.
  box.SetShown(true);
  SetActive(box.lockBox, false);
  // 3.
  Vevivediv::SendGameplayEvent("Gameplay/Heist/Open",
                               {{"Index", itemIndex}, {"Item", KindName(kind)}});
  // 4.
  Play(kind == ItemType::Silver  ? SoundType::Heist_Silver
       : kind == ItemType::Money ? SoundType::Heist_Money
                                 : SoundType::Heist_Ring);
  // 5.
  ItemProperties* tier = TierOf(kind);
  // The box stays open and its entry is spent, but nothing is tallied.
  if (tier == nullptr) {
    engine::Log::Warning("Heist: ", KindName(kind), " is not on this heist's tally board");
    return;
  }
  // clickCount indexes both the animation names and the marks, so it must be below 3 here.
  if (tier->clickCount >= 3) return;
  PlayState(tier->itemAnimator, tier->animationNames[std::size_t(tier->clickCount)]);
  SetActive(tier->deactiveGO[std::size_t(tier->clickCount)], false);
  ++tier->clickCount;
  // With three kinds on the board, six boxes can hold at most two of each without a win, so the
  // seventh tallied box wins at the latest.
  if (tier->clickCount == 3) {
    SetActive(tier->wonReward, true);
    WinHeist(kind);
  }
}

// Settles the heist once; won blocks a second call and further presses. The win animation is
// played before FillUnshownBoxes, because afterwards the boxes the player never opened would count
// as shown too.
void HeistManager::WinHeist(ItemType kind) {
  if (won) return;
  won = true;
  wonType = kind;
  DataManager& data = *DataManager::Instance();
  // 1.
  for (HeistItem* box : heistItems)
    if (box && box->isShown() && box->type == kind) PlayState(box->logoAnimator, "win");
  // 2.
  if (kind == ItemType::Gold && megaMultiplier < 1) megaMultiplier = data.GetMegaHeistMulti();
  const uint64_t amount = AmountOf(kind);
  // Used for the events only. The record and the panel get the plain amount, and the record keeps
  // the multiplier beside it, so passing this value on would multiply twice.
  const uint64_t paid = engine::SaturatingMul(amount, uint64_t(multiPlierNumber));
  // True for the top tier of the heist being played: gold in a mega heist, diamonds in a normal
  // one.
  const bool bankrupt =
      (isMegaHeist && kind == ItemType::Gold) || (!isMegaHeist && kind == ItemType::Diamond);
  Play(kind == ItemType::Silver || kind == ItemType::Money ? SoundType::Heist_Win
                                                           : SoundType::Heist_WinRing);
  // 3.
  if (isMegaHeist)
    outsideevents::Design("Mega Heist:" + cityName + ":" +
                          std::to_string(data.GetMegaHeistMulti()));
  outsideevents::Design("Heist Reward:" + KindName(kind));
  outsideevents::Earned("Money", double(paid), "Heist", KindName(kind));
  Vevivediv::SendGameplayEvent("Gameplay/Heist/End",
                               {{"MatchedToken", KindName(kind)}, {"Reward", paid}});
  // 4.
  FillUnshownBoxes();
  // 5. The reward is kept until the collect, in the commit that drops what
  // was drawn for this heist: a process that dies before the collect pays it
  // at the next start.
  // The heist tutorial's end goes into the same commit, so a restart after
  // the win neither plays the tutorial again nor pays its heist twice.
  ForgetDrawnHeist();
  if (GameManager* hub = GameManager::instance(); inTutorial_ && hub && hub->tutorialManager)
    hub->tutorialManager->SaveCompletionAhead();
  RaidReward record{RaidKind::Heist, amount, multiPlierNumber};
  // The tutorial's heist earns no tokens.
  if (!inTutorial_) {
    // Set outside the tutorial only; a tutorial record keeps the defaults of these two fields.
    record.heistItem = int32_t(kind);
    record.mega = isMegaHeist;
  }
  RaidRewardRecord(data).Save(record);
  // 6.
  StartCoroutine(winCor_, WinPanelIE(kind, amount, bankrupt));
}

// Deals the loot not yet found to the closed boxes, so the player sees what was left. A tier with
// 5 on the board and 2 found adds 3 to the pool.
void HeistManager::FillUnshownBoxes() {
  std::vector<ItemType> pool;
  for (const ItemProperties& tier : itemTypes)
    pool.insert(pool.end(), std::size_t(std::max(tier.inBoard - tier.clickCount, 0)),
                tier.itemType);
  engine::Random& random = engine().random();
  for (HeistItem* box : heistItems) {
    if (box == nullptr || box->isShown()) continue;
    // Happens when the tier counts add up to fewer than the boxes; the remaining ones keep their
    // locks.
    if (pool.empty()) {
      engine::Log::Warning("Heist: more closed boxes than loot left; a box stays closed");
      break;
    }
    const int at = random.Range(0, int(pool.size()));
    box->SetType(pool[std::size_t(at)]);
    pool.erase(pool.begin() + at);
    box->SetShown(true);
    SetActive(box->lockBox, false);
    // Sets the boxes revealed here apart from those the player opened, whose transparent
    // background stays off.
    SetActive(box->transparentBG, true);
  }
}

// Drops the stored rival, bank, mega multiplier and mega decision, so the next heist draws new
// ones. Anything that still needs the stored mega multiplier has to read it before this call.
void HeistManager::ForgetDrawnHeist() {
  DataManager& data = *DataManager::Instance();
  data.DeleteHeistRivalIndex();
  data.DeleteHeistBankIndex();
  data.DeleteMegaHeistMulti();
  GameManager* hub = GameManager::instance();
  if (hub && hub->nextHeistController) hub->nextHeistController->ResetGeneratedEnterMegaHeist();
}

engine::Routine HeistManager::WinPanelIE(ItemType kind, uint64_t amount, bool bankrupt) {
  // Leaves time for the win animation and the revealed boxes; the reward is already recorded by
  // then.
  co_await engine::Wait(kWinPanelDelay);
  OpenRewardPanel(kind, amount, bankrupt);
}

void HeistManager::OpenRewardPanel(ItemType kind, uint64_t amount, bool bankrupt) {
  using Particle = HeistRewardManager::HeistRewardParticleType;
  // Diamonds and gold share the big particle effect.
  const Particle particle = kind == ItemType::Silver  ? Particle::SmallReward
                            : kind == ItemType::Money ? Particle::MediumReward
                                                      : Particle::BigReward;
  // Copied to a local so that the action below captures the value and does not depend on this
  // manager still existing when it runs.
  const bool mega = isMegaHeist;
  // The first city's alternation and the quick-win step are committed with
  // the collect (RaidRewardRecord::Settle).
  HeistRewardManager::Action before, after;
  // The tutorial advances one step now and another through the before action. Other heists hand
  // over an after action that grants the tournament token.
  if (inTutorial_) {
    GameManager* hub = GameManager::instance();
    if (hub && hub->tutorialManager) hub->tutorialManager->NextStep();
    before = [] {
      GameManager* h = GameManager::instance();
      if (h && h->tutorialManager) h->tutorialManager->NextStep();
    };
  } else {
    after = [kind, mega] {
      // The hub is looked up when the action runs, since a pointer captured now could be stale by
      // then.
      GameManager* h = GameManager::instance();
      if (h && h->tournamentLeaderboardController)
        h->tournamentLeaderboardController->GetToken(false, false, kind, mega);
    };
  }
  if (rewardManager == nullptr) {
    engine::Log::Error("Heist: no reward panel; the reward stays recorded for the next start");
    return;
  }
  // The amount goes in without the game multiplier, matching what the record holds.
  rewardManager->SetHeistReward(amount, particle, kRewardText, rivalName_, isMegaHeist, bankrupt,
                                rivalSprite, std::move(before), std::move(after));
}

}  // namespace game

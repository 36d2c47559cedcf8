/*
 * Translates panel items and headers to plain saved records and back, and keeps the sets of those
 * records in the data manager. AddSet describes each item and returns the ids that RemoveItem and
 * RemoveSet later take. Those changes go to the data manager at once, but only Commit asks it to
 * write the player state, so a caller commits after its changes. Rebuild and RebuildHeader turn
 * the records from Sets into live objects again. The class holds no state of its own.
 */
#include "game/rewards/RewardPanel/PendingRewardList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerLiveOps.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/rewards/RewardPanel/RewardManagerQuickWinToken.h"

namespace game {
namespace {

// These names are stored in the saved records and compared in Rebuild. Changing one makes records
// saved under the old name unknown, and they are dropped.
constexpr const char* kMoney = "Money";
constexpr const char* kDice = "Dice";
constexpr const char* kPowerup = "Powerup";
constexpr const char* kQuickWinToken = "QuickWinToken";
constexpr const char* kLiveOps = "LiveOps";
constexpr const char* kAlbumPack = "AlbumPack";
constexpr const char* kPawnLocked = "PawnLocked";

// Enumerations are saved as their numbers and cast back in Rebuild, so renumbering an enumerator
// changes the meaning of records already saved.
template <typename T>
int AsInt(T value) {
  return static_cast<int>(value);
}

}  // namespace

DataManager* PendingRewardList::Data() {
  return DataManager::Instance();
}

PendingRewardList::Added PendingRewardList::AddSet(const std::string& reason, RewardStyle style,
                                                   bool extraParticle,
                                                   const RewardHeaderConfig* header,
                                                   const std::vector<ItemPtr>& items) {
  Added added;
  DataManager* data = Data();
  // Here itemIds stays empty rather than holding a zero per item, so callers must not index it
  // blindly.
  if (data == nullptr) return added;
  PendingRewardSet set;
  set.Id = data->TakePendingRewardSetId();
  set.Reason = reason;
  set.Style = AsInt(style);
  set.ExtraParticle = extraParticle;
  set.Header = DescribeHeader(header);
  // Ids start at 1 because 0 marks an item that is not saved.
  int nextItemId = 1;
  for (const ItemPtr& item : items) {
    // A null item is passed over without a warning, but still gets its 0 below so that itemIds
    // lines up with the given items.
    std::optional<PendingRewardItem> record = item ? Describe(*item) : std::nullopt;
    if (!record) {
      if (item) engine::Log::Warning("A reward item of a kind without a saved form is not saved");
      added.itemIds.push_back(0);
      continue;
    }
    // Only saved items use up an id: for cash, null, dice, itemIds becomes 1, 0, 2 and the set
    // holds items 1 and 2.
    record->Id = nextItemId++;
    added.itemIds.push_back(record->Id);
    set.Items.push_back(*record);
  }
  // A set with nothing to keep is not listed (its id is used up all the same).
  if (!set.Items.empty()) {
    // Until this point setId is 0, which tells the caller that no set was stored.
    added.setId = set.Id;
    data->SetPendingRewardSet(set);
  }
  return added;
}

bool PendingRewardList::RemoveItem(int setId, int itemId) {
  DataManager* data = Data();
  if (data == nullptr) return false;
  // This is a local copy, so the shortened set has to be stored back below. The remaining items
  // keep their ids: removing 2 from 1, 2, 3 leaves 1 and 3.
  std::optional<PendingRewardSet> set = data->GetPendingRewardSet(setId);
  if (!set) return false;
  const auto before = set->Items.size();
  std::erase_if(set->Items, [&](const PendingRewardItem& i) { return i.Id == itemId; });
  // An unchanged size means the id was not listed; nothing is stored, and a repeated removal
  // returns false.
  if (set->Items.size() == before) return false;
  // An empty set is deleted rather than stored, matching AddSet, which never lists one.
  if (set->Items.empty())
    data->DeletePendingRewardSet(setId);
  else
    data->SetPendingRewardSet(*set);
  return true;
}

bool PendingRewardList::RemoveSet(int setId) {
  DataManager* data = Data();
  if (data == nullptr) return false;
  // Checked first so that the result tells whether the set was still listed.
  if (!data->GetPendingRewardSet(setId)) return false;
  data->DeletePendingRewardSet(setId);
  return true;
}

int PendingRewardList::ItemCount(int setId) {
  DataManager* data = Data();
  if (data == nullptr) return 0;
  const std::optional<PendingRewardSet> set = data->GetPendingRewardSet(setId);
  // An unknown set counts as 0, the same as one whose items have all been removed.
  return set ? static_cast<int>(set->Items.size()) : 0;
}

std::vector<PendingRewardSet> PendingRewardList::Sets() {
  DataManager* data = Data();
  return data ? data->GetPendingRewards().Sets : std::vector<PendingRewardSet>{};
}

// Adding and removing never call this themselves, so a removal and the grant it belongs to can go
// into one commit.
void PendingRewardList::Commit() {
  if (DataManager* data = Data()) data->CommitPlayerState();
}

// Finds the kind by trying each item class in turn and fills only the fields that kind uses; the
// others keep their defaults. An item whose reward pointer is null has no saved form either. A new
// kind needs a branch here and a matching one in Rebuild.
std::optional<PendingRewardItem> PendingRewardList::Describe(const IRewardManagerItemType& item) {
  PendingRewardItem r;
  if (auto* money = dynamic_cast<const RewardManagerMoney*>(&item)) {
    if (!money->reward) return std::nullopt;
    r.ItemType = kMoney;
    r.CashAmount = money->reward->cashAmount;
    r.CashRelatedStore = AsInt(money->reward->cashRelatedStore);
    r.CashPercentage = money->reward->cashPercentage;
  } else if (auto* dice = dynamic_cast<const RewardManagerDice*>(&item)) {
    if (!dice->reward) return std::nullopt;
    r.ItemType = kDice;
    r.DiceAmount = dice->reward->diceAmount;
  } else if (auto* powerup = dynamic_cast<const RewardManagerPowerup*>(&item)) {
    if (!powerup->reward) return std::nullopt;
    r.ItemType = kPowerup;
    r.PowerUpType = AsInt(powerup->reward->type);
    r.DurationMin = powerup->reward->durationMin;
  } else if (auto* tokens = dynamic_cast<const RewardManagerQuickWinToken*>(&item)) {
    // Tokens are a plain number on the item, so there is no reward pointer to check.
    r.ItemType = kQuickWinToken;
    r.TokenAmount = tokens->tokenAmount;
  } else if (auto* liveOps = dynamic_cast<const RewardManagerLiveOps*>(&item)) {
    if (!liveOps->reward) return std::nullopt;
    r.ItemType = kLiveOps;
    r.LiveOpsAmount = liveOps->reward->amount;
    r.LiveOpsRewardType = AsInt(liveOps->reward->rewardType);
  } else if (auto* pack = dynamic_cast<const RewardManagerAlbumPack*>(&item)) {
    if (!pack->albumReward) return std::nullopt;
    r.ItemType = kAlbumPack;
    r.AlbumType = AsInt(pack->albumReward->albumType);
  } else if (auto* pawn = dynamic_cast<const RewardManagerPawnLocked*>(&item)) {
    if (!pawn->pawnReward) return std::nullopt;
    r.ItemType = kPawnLocked;
    r.PawnType = AsInt(pawn->pawnReward->pawnType);
  } else {
    return std::nullopt;
  }
  return r;
}

// Reads back the fields Describe filled for the same kind. The record's Id is not carried into the
// item, so the caller has to keep the two paired.
PendingRewardList::ItemPtr PendingRewardList::Rebuild(const PendingRewardItem& r) {
  const std::string& kind = r.ItemType;
  if (kind == kMoney)
    return std::make_shared<RewardManagerMoney>(std::make_shared<CashReward>(
        r.CashAmount, static_cast<config::StoreCashPackage>(r.CashRelatedStore), r.CashPercentage));
  if (kind == kDice)
    return std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(r.DiceAmount));
  if (kind == kPowerup)
    return std::make_shared<RewardManagerPowerup>(std::make_shared<PowerUpReward>(
        static_cast<config::PowerUpType>(r.PowerUpType), r.DurationMin));
  if (kind == kQuickWinToken) return std::make_shared<RewardManagerQuickWinToken>(r.TokenAmount);
  if (kind == kLiveOps)
    return std::make_shared<RewardManagerLiveOps>(std::make_shared<LiveOpsReward>(
        r.LiveOpsAmount, static_cast<config::LiveOpsRewardType>(r.LiveOpsRewardType)));
  if (kind == kAlbumPack)
    return std::make_shared<RewardManagerAlbumPack>(
        std::make_shared<AlbumReward>(static_cast<config::AlbumType>(r.AlbumType)));
  if (kind == kPawnLocked)
    return std::make_shared<RewardManagerPawnLocked>(
        std::make_shared<PawnReward>(static_cast<config::PawnType>(r.PawnType)));
  engine::Log::Error("A pending reward of the unknown kind \"", kind, "\" is dropped");
  // Callers must expect null and leave the item out.
  return nullptr;
}

// A null header fails every cast and, like a header of an unlisted class, gives a record with its
// default values.
PendingRewardHeader PendingRewardList::DescribeHeader(const RewardHeaderConfig* header) {
  PendingRewardHeader r;
  if (dynamic_cast<const DefaultRewardHeaderConfig*>(header)) {
    r.Kind = "Default";
  } else if (auto* withText = dynamic_cast<const CustomRewardHeaderConfigWithText*>(header)) {
    // Tested before the plain custom header, so that a header matching both casts keeps its text.
    r.Kind = "CustomWithText";
    r.Sprite = withText->customHeaderSprite;
    r.Text = withText->headerTextString;
  } else if (auto* custom = dynamic_cast<const CustomRewardHeaderConfig*>(header)) {
    r.Kind = "Custom";
    r.Sprite = custom->customHeaderSprite;
  } else if (auto* album = dynamic_cast<const AlbumRewardHeaderConfig*>(header)) {
    r.Kind = "Album";
    r.Sprite = album->headerSprite;
  } else if (auto* set = dynamic_cast<const SetRewardHeaderConfig*>(header)) {
    r.Kind = "Set";
    r.Sprite = set->headerSprite;
    r.Logo = set->headerLogoType;
  }
  return r;
}

std::shared_ptr<RewardHeaderConfig> PendingRewardList::RebuildHeader(const PendingRewardHeader& r) {
  if (r.Kind == "Default") return std::make_shared<DefaultRewardHeaderConfig>();
  if (r.Kind == "Custom") return std::make_shared<CustomRewardHeaderConfig>(r.Sprite);
  if (r.Kind == "CustomWithText")
    return std::make_shared<CustomRewardHeaderConfigWithText>(r.Sprite, r.Text);
  if (r.Kind == "Album") return std::make_shared<AlbumRewardHeaderConfig>(r.Sprite);
  if (r.Kind == "Set") return std::make_shared<SetRewardHeaderConfig>(r.Sprite, r.Logo);
  // Any kind not listed above yields the empty header, so the result is never null.
  return std::make_shared<EmptyRewardHeaderConfig>();
}

}  // namespace game

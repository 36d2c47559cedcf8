/*
 * Sells the permission to use an own photo and starts the pick once it is paid. Start reads the
 * price, Purchase passes it to the shop, and the shop's callback leads to OnPurchaseComplete,
 * which grants the permission, gives the crowns, opens the gallery through the profile panel and
 * reports the sale. The same price field feeds the label, the crown count and the revenue event,
 * so they agree.
 */
#include "game/social/Profile/UploadPictureScript.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/Integration/MetrixEventScript.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerLiveOps.h"
#include "game/social/Profile/ProfilePanelScript.h"
#include "game/ui/Badges/TournamentPremiumCrownReward.h"
#include "game/ui/Notice/NoticeManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {
namespace {

// Gives null when the hub is missing, when it has no contest or when the contest is not active, so
// callers need a single null test.
ITournamentPremiumController* RunningContest() {
  GameManager* hub = GameManager::instance();
  ITournamentPremiumController* contest = hub ? hub->tournamentPremiumController : nullptr;
  return contest != nullptr && contest->IsActive() ? contest : nullptr;
}

}  // namespace

void UploadPictureScript::Start() {
  BasePanel::Start();
  DataManager* data = DataManager::Instance();
  // Without avatar data the price is 0, and a price of 0 also turns off the badge and the crowns.
  price = data && data->avatarDataSO ? data->avatarDataSO->Price : 0;
  if (priceTxt) priceTxt->SetText(CurrencyManager::GetDigitWithSpecialChar(price, ","));
  if (PurchaseBtn) PurchaseBtn->onClick.AddListener([this] { Purchase(); });
  if (closeBtn) closeBtn->onClick.AddListener([this] { ClosePanel(); });
}

void UploadPictureScript::ShowCrownBadge() {
  // The same two conditions guard GetPremiumTournamentCrown, so the badge promises crowns only
  // where the purchase would give them, if the contest is still running by then.
  const bool shown = price > 0 && RunningContest() != nullptr;
  if (tournamentPremiumReward)
    tournamentPremiumReward->SetActive(shown, std::to_string(PremiumCrownsForPrice(price)));
}

void UploadPictureScript::Purchase() {
  IShopManager* shop = IUiPanels::Current().shopManager();
  // Without a shop nothing is bought or granted; the player sees a notice if a notice manager
  // exists, and the panel stays open.
  if (shop == nullptr) {
    engine::Log::Error("Profile: no shop to buy the picture upload with");
    if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager())
      notice->SetNoticeInfo(kNoShopText, NoticeManager::kOkCaption, nullptr, nullptr,
                            NoticeButtonColor::Green);
    return;
  }
  shop->ClickOnPurchase(kProductId, price, [this] { OnPurchaseComplete(); });
}

void UploadPictureScript::OnPurchaseComplete() {
  // The permission is written without a save of its own: the commit that
  // ends the purchase (the reward panel's with the crowns, else the shop's
  // right after this) holds it, the crowns and the purchase's end together.
  if (DataManager* data = DataManager::Instance()) data->Prefs().SetInt(kPermissionKey, 1);
  GetPremiumTournamentCrown();
  // Must follow the grant: a picked photo ends the permission in OnPicked, so granting it
  // afterwards would leave it open for another photo.
  PickGalleryImage();
  GameManager* hub = GameManager::instance();
  // The event counts in rials, ten to one unit of the price: a price of 5000 is reported as 50000.
  // The product stays within a 32-bit int up to a price of 214748364.
  if (hub != nullptr && hub->metrixEvent != nullptr)
    hub->metrixEvent->RevenueEvent(price * 10, MetrixCurrencyType::Rial, kProductId);
  if (hub != nullptr && hub->vevivedivScript != nullptr)
    hub->vevivedivScript->SendPlayerSnapshot("PurchaseComplete");
}

void UploadPictureScript::GetPremiumTournamentCrown() {
  ITournamentPremiumController* contest = price > 0 ? RunningContest() : nullptr;
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  // No crowns due: the panel has nothing to show.
  if (contest == nullptr || panel == nullptr) return;
  // Reached only when the reward panel exists too, so the contest is not told of crowns that could
  // not be shown.
  contest->SendShopPurchaseCrownToken(price);
  RewardSetRequest set;
  // The amount comes from PremiumCrownsForPrice, as on the badge, so the player receives the
  // number that was displayed.
  set.items.push_back(std::make_shared<RewardManagerLiveOps>(std::make_shared<LiveOpsReward>(
      PremiumCrownsForPrice(price), config::LiveOpsRewardType::Premium)));
  set.reason = kRewardReason;
  set.header = std::make_shared<EmptyRewardHeaderConfig>();
  std::vector<RewardSetRequest> sets;
  sets.push_back(std::move(set));
  panel->GetRewardSets(std::move(sets));
}

void UploadPictureScript::PickGalleryImage() {
  // Goes through the profile panel, which owns the picker and the handling of its answer.
  if (profilePanelScript) profilePanelScript->PickImage(ProfilePanelScript::kMaxPickedSide);
}

}  // namespace game

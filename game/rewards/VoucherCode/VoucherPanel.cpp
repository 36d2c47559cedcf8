/*
 * Redeems gift codes so that an interrupted request can be repeated. A typed code becomes a claim,
 * saved in the player's prefs before it is posted; the reply either settles it together with the
 * reward or shows the refusal. Claims left over from earlier runs are posted again by a coroutine
 * at Start, once login is done. Both paths share the saved list, which is read afresh for every
 * change, so neither overwrites the other's claims. Rewards and their analytics run through
 * GetReward.
 */
#include "game/rewards/VoucherCode/VoucherPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/APIManager.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/ui/Notice/NoticeManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

void RedeemEvent(const std::string& code, const std::string& status) {
  Vevivediv::SendCustomEvent("GetVoucherCodeRedeem", {{"Code", code}, {"Status", status}});
}

// The reply's "data" object (an empty one when it has none).
const platform::json::Json& DataOf(const ServerReply& response) {
  // Static because the function returns a reference: the empty object must outlive the call. In
  // the other case the reference points into the reply, so it is valid only as long as the reply
  // is.
  static const platform::json::Json kNone = platform::json::Json::object();
  const platform::json::Json& reply = response.Document();
  if (!reply.is_object()) return kNone;
  auto data = reply.find("data");
  return data != reply.end() && data->is_object() ? *data : kNone;
}

// Names are matched exactly, and an unknown one falls back to Basic instead of losing the pack.
config::AlbumType AlbumOf(const std::string& name) {
  if (name == "Standard Pack") return config::AlbumType::Standard;
  if (name == "Pro Pack") return config::AlbumType::Pro;
  if (name == "Golden Pack") return config::AlbumType::Golden;
  return config::AlbumType::Basic;
}

// The rewards of one reply as plain values; the defaults mean "nothing granted".
struct Grant {
  uint64_t cash = 0;
  int32_t dice = 0;
  std::string album;
  std::vector<int32_t> megaHeistSeconds;
};

// Takes each field only if it has the expected type, so a malformed one leaves its default and
// does not spoil the others. A cash of -5 is not unsigned and stays 0.
Grant ReadGrant(const ServerReply& response) {
  const platform::json::Json& data = DataOf(response);
  Grant grant;
  if (auto it = data.find("cash"); it != data.end() && it->is_number_unsigned())
    grant.cash = it->get<uint64_t>();
  // Clamped before narrowing to 32 bits: -3 becomes 0, and 5000000000 becomes 2147483647.
  if (auto it = data.find("dice"); it != data.end() && it->is_number_integer())
    grant.dice = int32_t(std::clamp<int64_t>(it->get<int64_t>(), 0, INT32_MAX));
  if (auto it = data.find("album"); it != data.end() && it->is_string())
    grant.album = it->get<std::string>();
  if (auto it = data.find("powerups"); it != data.end() && it->is_object())
    for (const auto& [name, value] : it->items())
      if (name == "megaheist" && value.is_number_integer())
        grant.megaHeistSeconds.push_back(
            int32_t(std::clamp<int64_t>(value.get<int64_t>(), INT32_MIN, INT32_MAX)));
  return grant;
}

}  // namespace

void VoucherPanel::Start() {
  BasePanel::Start();
  // The hook set earlier is kept and called first, so the reset below adds to it instead of
  // replacing it.
  auto previous = OnOpen;
  OnOpen = [this, previous] {
    if (previous) previous();
    if (inputField) inputField->SetTextWithoutNotify("");
    SetControls(true);
    if (errorText) errorText->gameObject().SetActive(false);
    // The field was cleared without notifying, so the handler is called by hand. It must follow
    // SetControls(true), which has just enabled the submit button that an empty field should keep
    // disabled.
    OnInputChanged("");
  };
  if (inputField)
    inputField->onValueChanged.AddListener(
        [this](const std::string& text) { OnInputChanged(text); });
  if (submitBtn) submitBtn->onClick.AddListener([this] { SendVoucherCode(); });
  if (closeBtn) closeBtn->onClick.AddListener([this] { ClosePanel(); });
  // The dimmed background always leaves the panel, also while a request that
  // ends silently (no token saved) keeps the controls disabled.
  if (BlackBgButton) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
  if (!OwedClaims().empty()) StartCoroutine(settle_, SettleOwedClaimsIE());
}

// Reads the list from the prefs on each call; nothing is cached. No data manager, no saved text or
// unreadable text all give an empty list, and entries lacking a code or claim id are skipped.
std::vector<VoucherPanel::Claim> VoucherPanel::OwedClaims() {
  std::vector<Claim> claims;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return claims;
  const std::string saved = data->Prefs().GetString(kOwedClaimsKey, "");
  if (saved.empty()) return claims;
  // Parsing with exceptions off yields a discarded value on bad text, which the array test below
  // catches.
  const Json list = Json::parse(saved, nullptr, false);
  if (!list.is_array()) {
    engine::Log::Error("Voucher: the owed claims are unreadable and are dropped: ", saved);
    return claims;
  }
  for (const Json& entry : list)
    if (entry.is_object() && entry.value("code", "") != "" && entry.value("claimId", "") != "")
      claims.push_back({entry.value("code", ""), entry.value("claimId", "")});
  return claims;
}

namespace {

// Replaces the whole saved list, and removes the key when nothing is owed. It only changes the
// prefs; committing is left to the callers.
void SaveClaims(const std::vector<VoucherPanel::Claim>& claims) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  Json list = Json::array();
  for (const auto& claim : claims)
    list.push_back({{"code", claim.code}, {"claimId", claim.claimId}});
  if (claims.empty())
    data->Prefs().DeleteKey(VoucherPanel::kOwedClaimsKey);
  else
    data->Prefs().SetString(VoucherPanel::kOwedClaimsKey, list.dump());
}

}  // namespace

// Without a data manager the claim comes back with an empty id and is not saved. Otherwise a
// device id "abc" and a stored count of 4 give the id "abc-5". The counter only goes up, so the id
// of a settled claim is not used again.
VoucherPanel::Claim VoucherPanel::OweClaim(const std::string& code) {
  DataManager* data = DataManager::Instance();
  Claim claim{code, ""};
  if (data == nullptr) return claim;
  platform::PlayerPrefs& prefs = data->Prefs();
  const int count = prefs.GetInt(kClaimCountKey, 0) + 1;
  prefs.SetInt(kClaimCountKey, count);
  // The install's id and its counter: unique for the account whatever seed
  // the randomness has.
  claim.claimId = (device ? device->DeviceUniqueIdentifier() : std::string("device")) + "-" +
                  std::to_string(count);
  std::vector<Claim> claims = OwedClaims();
  // Only claims no answer came for stay owed; the list is kept short.
  if (claims.size() >= kMaxOwedClaims) {
    engine::Log::Error("Voucher: too many claims without an answer; dropping the claim of ",
                       claims.front().code);
    // The oldest claim stands first, because new ones are appended. At 32 owed claims it makes
    // way, so the list stays at 32.
    claims.erase(claims.begin());
  }
  claims.push_back(claim);
  SaveClaims(claims);
  // The counter and the claim go into one commit, before the caller posts anything.
  data->CommitPlayerState();
  return claim;
}

// Matches by claim id, not by code, since the same code may have been submitted more than once.
void VoucherPanel::SettleClaim(const Claim& claim) {
  std::vector<Claim> claims = OwedClaims();
  std::erase_if(claims, [&](const Claim& c) { return c.claimId == claim.claimId; });
  SaveClaims(claims);
}

// True for 400 or 404, for example; false for 401, 429, 503 or 0, where a later attempt may still
// succeed.
bool VoucherPanel::Definitive(long status) {
  // No answer, a server fault, an expired login or a limit may pass.
  return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
}

// Commits here because a refusal brings no reward whose commit could save the change.
bool VoucherPanel::SettleRefused(const Claim& claim, long status) {
  if (!Definitive(status)) return false;
  SettleClaim(claim);
  if (DataManager* data = DataManager::Instance()) data->CommitPlayerState();
  return true;
}

// Sends the owed claims one after another. The first that gets no final answer ends the run, and
// it and the rest wait for the next start.
engine::Routine VoucherPanel::SettleOwedClaimsIE() {
  co_await APIManager::WaitForLogin();
  // Loops over a copy, so settling a claim in the saved list does not disturb the loop. A claim
  // made by the player meanwhile is not in the copy and has its own request.
  for (const Claim& claim : OwedClaims()) {
    const bool online =
        requests && endpoints && endpoints->HasServer() && device && device->NetworkReachable();
    if (!online) co_return;  // the next start tries again
    bool transient = false;
    const std::string body = Json{{"code", claim.code}, {"claimId", claim.claimId}}.dump();
    // The callbacks may capture by reference because the coroutine waits here, which keeps claim
    // and transient alive in its frame.
    co_await requests->PostRequestWithStatus(
        endpoints->VoucherCode(), body,
        [&](const ServerReply& reply) {
          engine::Log::Info("Voucher claim owed from an earlier start paid: ", claim.code);
          if (IUiRewardPanel::Current().rewardManager() == nullptr) {
            // With no reward panel the claim must not be settled, or its reward would be lost.
            transient = true;
            return;
          }
          RedeemEvent(claim.code, "True");
          // Removed from the list before the grant, so that the grant's commit saves both changes
          // together.
          SettleClaim(claim);
          GetReward(reply);
        },
        [&](long status, const std::string& error) {
          if (!SettleRefused(claim, status)) {
            engine::Log::Warning("Voucher claim owed from an earlier start not answered: ", error);
            transient = true;
            return;
          }
          engine::Log::Warning("Voucher claim owed from an earlier start refused: ", error);
        },
        true);
    if (transient) co_return;
  }
}

void VoucherPanel::SetControls(bool enabled) {
  if (closeBtn) closeBtn->SetInteractable(enabled);
  if (inputField) inputField->SetInteractable(enabled);
  if (submitBtn) submitBtn->SetInteractable(enabled);
  if (submitButtonImage) submitButtonImage->color = enabled ? submitButtonGreen : submitButtonGrey;
}

// Any text enables the button, even blanks; whether a code is valid is left to the backend.
void VoucherPanel::OnInputChanged(const std::string& input) {
  const bool any = !input.empty();
  if (submitBtn) submitBtn->SetInteractable(any);
  if (submitButtonImage) submitButtonImage->color = any ? submitButtonGreen : submitButtonGrey;
}

void VoucherPanel::SendVoucherCode() {
  const std::string code = inputField ? inputField->text() : std::string();
  // Disabled before anything is sent, so a second tap cannot post the code again while the first
  // request runs.
  SetControls(false);
  const bool online =
      requests && endpoints && endpoints->HasServer() && device && device->NetworkReachable();
  if (!online) {
    // Offline, no claim is made: nothing was sent, so nothing can be owed and the counter stays as
    // it is.
    RedeemEvent(code, "NoInternet");
    if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager())
      notice->SetNoticeInfo(
          kNoInternet, NoticeManager::kOkCaption,
          [this] {
            SetControls(true);
            IOutsideAnalytics::Current().NewDesignEvent("VoucherCodePanel/BadConnPanel/ClickOk");
          },
          nullptr, NoticeButtonColor::Green);
    return;
  }
  // Must come before the request, so that a claim cut off in flight is found at the next start.
  const Claim claim = OweClaim(code);
  const std::string body = Json{{"code", claim.code}, {"claimId", claim.claimId}}.dump();
  // Unlike in the resend loop, the callbacks hold the claim by value, because this function
  // returns before the answer arrives.
  StartCoroutine(
      request_,
      requests->PostRequestWithStatus(
          endpoints->VoucherCode(), body,
          [this, claim](const ServerReply& reply) { OnSucceeded(claim, reply); },
          [this, claim](long status, const std::string& error) { OnFailed(claim, status, error); },
          true));
}

void VoucherPanel::OnSucceeded(const Claim& claim, const ServerReply& reply) {
  engine::Log::Info("Voucher Code Successful: ", ServerRequestHandler::ParsedReplyForLog(reply));
  RedeemEvent(claim.code, "True");
  ClosePanel();
  // Settled in the grant's own commit; without a reward panel it stays owed.
  if (IUiRewardPanel::Current().rewardManager() != nullptr) SettleClaim(claim);
  GetReward(reply);
}

// Compares the whole text with the two known messages, so the constants must match the backend's
// wording exactly. Everything else, including a connection error, counts as "WrongCode".
std::string VoucherPanel::FailureStatus(const std::string& error) {
  if (error == kExpired) return "Expired";
  if (error == kRepetitive) return "RepetitiveCode";
  return "WrongCode";
}

void VoucherPanel::OnFailed(const Claim& claim, long status, const std::string& error) {
  // A refusal is the backend's answer, not a fault of the game. Without a
  // definitive one the claim stays owed: the backend may have counted it.
  engine::Log::Warning("Voucher Code Failed: ", error);
  // The result is not needed: whether or not the claim stays owed, the message is shown and the
  // player can try again. Another tap creates a new claim with its own id.
  SettleRefused(claim, status);
  RedeemEvent(claim.code, FailureStatus(error));
  if (errorText) {
    errorText->SetText(error);
    errorText->gameObject().SetActive(true);
  }
  SetControls(true);
}

// The order is fixed: mega-heist time, cash, dice, album pack. Zero amounts and the album name
// "None" add no item.
std::vector<std::shared_ptr<IRewardManagerItemType>> VoucherPanel::RewardItems(
    const ServerReply& response) {
  const Grant grant = ReadGrant(response);
  std::vector<std::shared_ptr<IRewardManagerItemType>> items;
  // The reply gives seconds and the reward takes whole minutes: 900 becomes 15, and 90 becomes 1.
  for (int32_t seconds : grant.megaHeistSeconds)
    items.push_back(std::make_shared<RewardManagerPowerup>(
        std::make_shared<PowerUpReward>(config::PowerUpType::MegaHeist, seconds / 60)));
  if (grant.cash != 0)
    items.push_back(std::make_shared<RewardManagerMoney>(
        std::make_shared<CashReward>(grant.cash, config::StoreCashPackage::First, 0.0f)));
  if (grant.dice != 0)
    items.push_back(std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(grant.dice)));
  if (!grant.album.empty() && grant.album != "None")
    items.push_back(std::make_shared<RewardManagerAlbumPack>(
        std::make_shared<AlbumReward>(AlbumOf(grant.album))));
  return items;
}

// Returns without paying when there is no reward panel; the callers leave the claim owed in that
// case.
void VoucherPanel::GetReward(const ServerReply& response) {
  const Grant grant = ReadGrant(response);
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  if (panel == nullptr) {
    engine::Log::Error("Voucher: no reward panel; the voucher's rewards cannot be paid");
    return;
  }
  const bool album = !grant.album.empty() && grant.album != "None";
  // The enum's value plus one, or 0 without an album; used only in the analytics text.
  const int albumStars = album ? int(AlbumOf(grant.album)) + 1 : 0;
  // Captures copies, as the callback is handed to the reward panel and may run after the reply is
  // gone. It reports only what was granted, and looks up the game manager when it runs.
  auto after = [grant, album, albumStars] {
    if (GameManager* hub = GameManager::instance(); hub && hub->vevivedivScript)
      hub->vevivedivScript->SendPlayerSnapshot("RewardPanelVoucherCodeRedeemed");
    IOutsideAnalytics& outside = IOutsideAnalytics::Current();
    if (grant.cash != 0)
      outside.NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, "Money", double(grant.cash),
                               "System Reward", "Voucher");
    if (grant.dice != 0)
      outside.NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, "Dice", double(grant.dice),
                               "System Reward", "Voucher");
    if (album) outside.NewDesignEvent("Album Pack:" + std::to_string(albumStars) + " Star:Voucher");
  };
  panel->GetMultipleRewards(RewardItems(response), "VoucherCodeRedeemed",
                            std::make_shared<EmptyRewardHeaderConfig>(), after, RewardStyle::None,
                            false, false, SceneType::Board);
}

}  // namespace game

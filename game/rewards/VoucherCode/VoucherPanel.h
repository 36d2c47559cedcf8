#pragma once
// The gift-code panel: the code typed is posted to the backend (with the
// bearer token), which alone decides whether it is valid; the rewards its
// reply lists (mega-heist time, cash, dice, an album pack) go to the reward
// panel, whose saved pending list pays them exactly once. A refusal is shown
// under the input as the backend worded it, and the panel stays open.
//
// Every claim is saved as owed (the code and a claim id of this install)
// before it is sent and settled in the reward panel's commit of its grant,
// or by a definitive refusal. A claim still owed at a start (the process
// died before the answer was saved, or no answer came) is sent again with
// its claim id, which the backend answers as it answered the first time, so
// a code the backend counted as used is still paid, once.

#include <string>
#include <vector>

#include "engine/image/Color.h"
#include "game/backend/Server/ServerReply.h"
#include "game/rewards/RewardPanel/IRewardManagerItemType.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui
namespace platform {
class DeviceInfo;
}

namespace game {

class ApiEndpoints;
class ServerRequestHandler;

class VoucherPanel : public BasePanel {
 public:
  static constexpr const char* kNoInternet =
      "اتصال به سرور برقرار نیست. لطفا اتصال خود را بررسی و دوباره امتحان کنید.";
  static constexpr const char* kExpired = "کد هدیه منقضی شده است";
  static constexpr const char* kRepetitive = "شما این کد هدیه را از قبل استفاده کرده اید";
  // The claims sent and not yet settled: a list of {"code", "claimId"}.
  static constexpr const char* kOwedClaimsKey = "VoucherClaimsOwed";
  // How many claims this install has made (the claim ids' counter).
  static constexpr const char* kClaimCountKey = "VoucherClaimCount";
  static constexpr std::size_t kMaxOwedClaims = 32;

  engine::ui::Button* closeBtn = nullptr;
  engine::ui::Button* submitBtn = nullptr;
  engine::ui::InputField* inputField = nullptr;
  engine::ui::Text* errorText = nullptr;
  engine::ui::Image* submitButtonImage = nullptr;
  engine::Color submitButtonGrey{120, 120, 120, 255};
  engine::Color submitButtonGreen{46, 125, 50, 255};

  ServerRequestHandler* requests = nullptr;
  const ApiEndpoints* endpoints = nullptr;
  platform::DeviceInfo* device = nullptr;

  void OnInputChanged(const std::string& input);
  void SendVoucherCode();
  // Hands the rewards of a successful reply to the reward panel.
  void GetReward(const ServerReply& response);
  // The reward items of a reply's "data", in the panel's order.
  static std::vector<std::shared_ptr<IRewardManagerItemType>> RewardItems(
      const ServerReply& response);
  // The analytics status of a refusal's text.
  static std::string FailureStatus(const std::string& error);
  // Claims saved as owed and not yet settled.
  struct Claim {
    std::string code;
    std::string claimId;
  };
  static std::vector<Claim> OwedClaims();
  // True while owed claims are being sent again.
  bool SettlingOwedClaims() const { return settle_.IsRunning(); }

 protected:
  void Start() override;

 private:
  void SetControls(bool enabled);
  void OnSucceeded(const Claim& claim, const ServerReply& reply);
  void OnFailed(const Claim& claim, long status, const std::string& error);
  // Saves a new claim of `code` as owed (committed before it is sent).
  Claim OweClaim(const std::string& code);
  // Drops `claim` from the owed list; saved by the caller's commit.
  static void SettleClaim(const Claim& claim);
  // A refusal that stands however often the claim is sent again.
  static bool Definitive(long status);
  // Settles `claim` and commits when the refusal of `status` is definitive;
  // false when the claim stays owed.
  static bool SettleRefused(const Claim& claim, long status);
  engine::Routine SettleOwedClaimsIE();
  engine::RoutineHandle request_;
  engine::RoutineHandle settle_;
};

}  // namespace game

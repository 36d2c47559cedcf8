#pragma once
// The gift-code panel: the code typed is posted to the backend (with the
// bearer token), which alone decides whether it is valid; the rewards its
// reply lists (mega-heist time, cash, dice, an album pack) go to the reward
// panel, whose saved pending list pays them exactly once. A refusal is shown
// under the input as the backend worded it, and the panel stays open.

#include <string>

#include "engine/image/Color.h"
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
  void GetReward(const std::string& response);
  // The reward items of a reply's "data", in the panel's order.
  static std::vector<std::shared_ptr<IRewardManagerItemType>> RewardItems(
      const std::string& response);
  // The analytics status of a refusal's text.
  static std::string FailureStatus(const std::string& error);

 protected:
  void Start() override;

 private:
  void SetControls(bool enabled);
  void OnSucceeded(const std::string& reply);
  void OnFailed(const std::string& error);
  engine::RoutineHandle request_;
};

}  // namespace game

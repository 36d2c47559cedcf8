#pragma once
// The settings menu behind the top bar's menu button: the player's name,
// picture and XP, a grid of twelve items (each with its red dot), the sound
// switch and the version label. The menu button shows a dot while any item
// does. Items whose panels belong to features above this layer (the survey,
// the voucher code) are bound by those features' build entries.

#include <array>
#include <functional>
#include <string>

#include "engine/image/Color.h"
#include "game/ui/Panels/BasePanel.h"
#include "game/ui/Settings/SettingItemModel.h"
#include "game/ui/Settings/SettingMenuItemType.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace platform {
class DeviceInfo;
}

namespace game {

class ConnectSupport;
class CreatorsPanel;
class TopMenu;

class SettingPanelScript : public BasePanel {
 public:
  static constexpr const char* kOpenEvent = "Home Btns:Settings";
  static constexpr const char* kAccountNotice = "این بخش هنوز در دسترس نیست.";

  engine::ui::Image* avatarImage = nullptr;
  engine::ui::Text* userName = nullptr;
  std::array<SettingItemModel*, kSettingMenuItemCount> SettingItems{};
  engine::ui::Text* userXpTxt = nullptr;
  engine::ui::Text* versionTxt = nullptr;
  // The sound item's icon colour, muted and not.
  engine::Color muteIcon{120, 120, 120, 255};
  engine::Color unmuteIcon{255, 193, 7, 255};
  bool isMute = false;

  // Wired by the build: the top bar (for its dot), the panels the items open
  // and where the version comes from.
  TopMenu* topMenu = nullptr;
  ConnectSupport* connectSupport = nullptr;
  CreatorsPanel* creatorPanel = nullptr;
  BasePanel* voucherPanel = nullptr;
  std::string appVersion;

  // The hidden tester entry on the version label, set only in a tester build
  // (a release build has none, so its label takes no taps): the tester
  // panel's access-code prompt, which checks the code itself. "TestMode"
  // opens no way round the code.
  BasePanel* passwordPanel = nullptr;
  static constexpr const char* testModeKey = "TestMode";
  static constexpr int clickOnVersionNeeded = 7;
  // Taps on the label, across openings of the menu; back to 0 at the seventh.
  int versionClickCount = 0;

  SettingItemModel* Item(SettingMenuItemType type) const { return SettingItems[std::size_t(type)]; }

  // The top bar's menu button.
  void ClickOnIcon();
  void ShowProfile();
  void ShowLevelupScene();
  void ShelfPanel();
  void ShowDailyReward();
  void ShowMap();
  void ShowReportPage();
  void ShowShop();
  void ToggleGameSound();
  void OpenConnectPanel();
  void ShowSignupPanel();
  void ShowCreatorsPanel();
  void ShowVoucherCodePanel();
  // The version label: the access-code prompt at every seventh tap, or at
  // once for a tester ("TestMode" 1, read in a tester build only); the menu
  // closes under it.
  void ClickOnVersion();

  void NotifItemActivation(SettingMenuItemType itemType, bool state);
  void CheckSettigNotifActivation();
  void SetUserXp();
  void SetVersion();
  void SetGameSound(bool mute);
  // Shows the player's picture (after the profile saved a new one, too).
  void ShowPlayerAvatar();

  // "1.2.3" is shown "3.2.1": the label is right to left.
  static std::string VersionText(const std::string& version);

 protected:
  void Start() override;

 private:
  // The one call point of the account panels (sign-up, profile).
  void OpenAccountPanel(bool signUp);
  void ShowSignUpItem();
};

}  // namespace game

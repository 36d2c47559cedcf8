/*
 * Runs the settings menu: it fills in the player's data and turns taps on the items into calls on
 * other features. Those features are looked up at the moment of the tap, and a missing one is
 * skipped or, for the account panels, answered with a notice. Start extends OnOpen so that XP, the
 * sign-up item and the picture are refreshed at each opening, while name and version are written
 * once. Red dots travel the other way, from an item up to the top bar's menu button.
 */
#include "game/ui/Settings/SettingPanelScript.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/City/IMapPanelScript.h"
#include "game/core/Features/City/IReportManager.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Reward/IDailyRewardScript.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/Features/Ui/IAccountPanels.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "game/ui/ServicePanels/ConnectSupport.h"
#include "game/ui/ServicePanels/CreatorsPanel.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

void DesignEvent(const char* name) {
  IOutsideAnalytics::Current().NewDesignEvent(name);
}

}  // namespace

void SettingPanelScript::Start() {
  BasePanel::Start();
  SetUserXp();
  SetVersion();
  // Keeps a handler that was set earlier and calls it first; plain assignment would drop it. It is
  // captured by copy because OnOpen itself is overwritten here.
  auto previous = OnOpen;
  OnOpen = [this, previous] {
    if (previous) previous();
    SetUserXp();
    ShowSignUpItem();
    ShowPlayerAvatar();
    DesignEvent(kOpenEvent);
  };
  DataManager* data = DataManager::Instance();
  if (userName && data) userName->SetText(data->GetUserName());
  // Without saved data the sound counts as on. SetGameSound then brings the sound manager and the
  // icon into line with the flag.
  isMute = data && data->GetGameSoundIsMute() == 1;
  SetGameSound(isMute);
}

void SettingPanelScript::ClickOnIcon() {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr) return;
  // The build view lets the menu open at any time; on the board only while a
  // roll may start.
  if (hub->buildManager().Get() != nullptr || hub->canRollAgain) OpenPanel();
}

void SettingPanelScript::ShowProfile() {
  OpenAccountPanel(false);
  DesignEvent("Home Btns:Profile");
}

void SettingPanelScript::ShowLevelupScene() {
  TopMenu::OpenNetworthView(false);
}

void SettingPanelScript::ShelfPanel() {
  GameManager* hub = GameManager::instance();
  if (hub && hub->pawnController) hub->pawnController->OpenViewPanel();
  DesignEvent("Home Btns:Shelf");
}

void SettingPanelScript::ShowDailyReward() {
  if (IDailyRewardScript* daily = IUiPanels::Current().dailyRewardScript()) daily->OpenPanel();
  DesignEvent("Home Btns:Daily");
}

void SettingPanelScript::ShowMap() {
  // Sent before the map panel is looked up, so the event goes out even when there is no map to
  // open.
  Vevivediv::SendCustomEvent(std::string(GameManager::kSessionRecordingUrlEvent) + "/OpenMap",
                             {{"Url", IOutsideAnalytics::Current().SessionRecordingUrl()}});
  if (IMapPanelScript* map = IUiPanels::Current().mapPanelScript()) {
    map->OpenMap();
    map->SetCityMapInteractions();
  }
  DesignEvent("Home Btns:Map");
}

void SettingPanelScript::ShowReportPage() {
  if (IReportManager* reports = IUiPanels::Current().reportManager()) reports->OpenOldReports();
  DesignEvent("Home Btns:Report");
}

void SettingPanelScript::ShowShop() {
  if (IShopManager* shop = IUiPanels::Current().shopManager()) shop->OpenPanelFrom("Settings");
}

void SettingPanelScript::ToggleGameSound() {
  isMute = !isMute;
  SetGameSound(isMute);
}

void SettingPanelScript::OpenConnectPanel() {
  if (connectSupport) connectSupport->OpenSelvaneSupport();
  DesignEvent("Home Btns:Support");
}

void SettingPanelScript::ShowSignupPanel() {
  OpenAccountPanel(true);
}

void SettingPanelScript::ShowCreatorsPanel() {
  if (creatorPanel) creatorPanel->OpenPanel();
}

void SettingPanelScript::ShowVoucherCodePanel() {
  if (voucherPanel) voucherPanel->OpenPanel();
}

void SettingPanelScript::ClickOnVersion() {
  // Without a prompt, taps are not even counted.
  if (passwordPanel == nullptr) return;
  DataManager* data = DataManager::Instance();
  const bool tester = data != nullptr && data->TesterSwitch(testModeKey, 0) == 1;
  // A tester skips the count, because && stops before the increment. For others taps one to six
  // return here; the seventh makes 7 < 7 false and goes on.
  if (!tester && ++versionClickCount < clickOnVersionNeeded) return;
  versionClickCount = 0;
  ClosePanel();
  passwordPanel->OpenPanel();
}

// Both open the account panels' own panel; a scene without them shows a notice.
void SettingPanelScript::OpenAccountPanel(bool signUp) {
  // The sign-up callback refreshes the item without waiting for the menu to be opened again. It
  // holds `this`, so the menu must outlive the sign-up panel's use of it.
  GameManager* hub = GameManager::instance();
  if (hub && hub->accountPanels) {
    if (signUp)
      hub->accountPanels->OpenSignUp([this] { ShowSignUpItem(); });
    else
      hub->accountPanels->OpenProfile();
    return;
  }
  engine::Log::Info("Settings: the ", signUp ? "sign-up" : "profile", " panel is not available");
  if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager())
    notice->SetNoticeInfo(kAccountNotice, NoticeManager::kOkCaption, nullptr, nullptr,
                          NoticeButtonColor::Green);
}

// The sign-up item shows only while no phone number is signed up.
void SettingPanelScript::ShowSignUpItem() {
  GameManager* hub = GameManager::instance();
  // With no account panels the player counts as not signed up, so the item stays visible and a tap
  // on it leads to the notice.
  bool signedUp = hub && hub->accountPanels && hub->accountPanels->IsSignedUp();
  if (SettingItemModel* item = Item(SettingMenuItemType::SignUp); item && item->ItemBtn)
    item->ItemBtn->gameObject().SetActive(!signedUp);
}

// Change dots through this method: it also recomputes the menu button's dot, which would otherwise
// go stale.
void SettingPanelScript::NotifItemActivation(SettingMenuItemType itemType, bool state) {
  if (SettingItemModel* item = Item(itemType); item && item->NotifObject)
    item->NotifObject->SetActive(state);
  CheckSettigNotifActivation();
}

void SettingPanelScript::CheckSettigNotifActivation() {
  if (topMenu == nullptr || topMenu->MenuNotif == nullptr) return;
  // Looks at all items instead of the one just changed, because turning one dot off must not clear
  // the menu button while another is still on.
  bool any = false;
  for (SettingItemModel* item : SettingItems)
    if (item && item->NotifObject && item->NotifObject->activeSelf()) any = true;
  topMenu->MenuNotif->SetActive(any);
}

void SettingPanelScript::SetUserXp() {
  DataManager* data = DataManager::Instance();
  if (userXpTxt && data) userXpTxt->SetText(std::to_string(data->GetXP()));
}

// Splits at the dots and joins the parts in reverse, keeping the digits inside a part in order:
// "1.10.2" becomes "2.10.1". Text without a dot, the empty string included, comes back unchanged.
std::string SettingPanelScript::VersionText(const std::string& version) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t dot; (dot = version.find('.', from)) != std::string::npos; from = dot + 1)
    parts.push_back(version.substr(from, dot - from));
  parts.push_back(version.substr(from));
  std::string out;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    // The second test keeps the separator when the first part written was empty: "1.2." gives
    // ".2.1", where checking `out` alone would lose the leading dot.
    if (!out.empty() || part != parts.rbegin()) out += '.';
    out += *part;
  }
  return out;
}

void SettingPanelScript::SetVersion() {
  if (versionTxt) versionTxt->SetText(VersionText(appVersion));
}

// Saves the state (1 for muted, 0 for not), passes it to the sound manager and recolours the icon.
// It leaves isMute alone, so callers set that first, as Start and ToggleGameSound do.
void SettingPanelScript::SetGameSound(bool mute) {
  if (DataManager* data = DataManager::Instance()) data->SetGameSoundIsMute(mute ? 1 : 0);
  ISoundManager::Current().ToggleGameSounds(mute);
  if (SettingItemModel* item = Item(SettingMenuItemType::Sound); item && item->ItemIcon)
    item->ItemIcon->color = mute ? muteIcon : unmuteIcon;
}

// The player's picture: the own picture or the chosen avatar; the first
// avatar while an own picture has no file.
void SettingPanelScript::ShowPlayerAvatar() {
  ShowPlayerPicture(avatarImage, OwnDisplayPicture());
}

}  // namespace game

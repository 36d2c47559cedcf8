#pragma once
// The support links: the game's Telegram and Eitaa channels and the
// partner's support chat, each handed to the system to open.

#include <string>

#include "game/ui/Panels/BasePanel.h"

namespace platform {
class AppStore;
}

namespace game {

class ConnectSupport : public BasePanel {
 public:
  std::string TelegramUrl = "https://t.me/marvidel_game";
  std::string EtaUrl = "https://eitaa.com/marvidel_game";
  std::string SelvaneUrl = "https://selvane.com/support/marvidel";
  platform::AppStore* appStore = nullptr;

  void OpenTelegram() { Open(TelegramUrl); }
  void OpenEta() { Open(EtaUrl); }
  void OpenSelvaneSupport() { Open(SelvaneUrl); }

 private:
  void Open(const std::string& url);
};

}  // namespace game

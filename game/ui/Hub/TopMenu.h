#pragma once
// The top bar of the gameplay HUD: the currency bar (the cash, one of the
// shield, house-token and dice sections, the XP with its bar), the menu
// button with its red dot, the shop button and the net-worth button. The
// wallet writes its texts and shield row (as its view of the top bar); the
// UI hub picks the section.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/GamePlay/Currency/ICurrencyView.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class TopMenu : public engine::Component, public ICurrencyView {
 public:
  static constexpr const char* kNetworthEvent = "Home Btns:Level up";

  engine::ui::Text* txtMoney = nullptr;
  engine::ui::Text* txtHouseToken = nullptr;
  engine::ui::Text* txtDiceToken = nullptr;
  engine::ui::Text* txtXp = nullptr;
  // Exactly one of the first three shows.
  engine::GameObject* ShieldSection = nullptr;
  engine::GameObject* HouseSection = nullptr;
  engine::GameObject* DiceSection = nullptr;
  engine::GameObject* xpSection = nullptr;
  engine::GameObject* MenuNotif = nullptr;
  // One per shield slot: the slot shown (up to the capacity) and filled (up
  // to the shields held).
  std::vector<engine::GameObject*> ShieldIcon;
  std::vector<engine::GameObject*> ShieldActive;
  engine::ui::Image* xpFillImage = nullptr;
  engine::ui::Button* MenuBtn = nullptr;
  engine::ui::Button* ShopBtn = nullptr;
  engine::ui::Button* NetworthBtn = nullptr;

  // The net-worth button: the level-up view, behind the level-up door.
  void GoToNetworthScene();
  // The net-worth view from the board or the build view; `checkRollGate`
  // refuses it on the board while a roll may not start (the top bar's
  // button does, the settings menu does not).
  static void OpenNetworthView(bool checkRollGate);

  // The wallet's texts and shield row.
  void SetMoneyText(const std::string& text) override;
  void SetHouseText(const std::string& text) override;
  void SetXpText(const std::string& text) override;
  void SetXpFill(float fill) override;
  int ShieldRowLength() const override { return int(ShieldIcon.size()); }
  void ShowShieldIcons(int count) override;
  void ResetActiveShield() override;
  void ShowActiveShields(int count) override;
};

}  // namespace game

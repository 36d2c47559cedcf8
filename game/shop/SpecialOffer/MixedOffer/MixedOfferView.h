#pragma once
// The pop-up panel of a timed pack, shared by the offers that sell one: the
// theme's artwork, one reward widget per reward (the dice always in the first
// row; three rewards or more fill the second row with the rest), the price
// with the crowns it earns, the purchases left and a countdown. It also owns
// the packs' icons on the board, each with its own countdown, hidden when the
// countdown ends (closing the panel if it shows).
//
//   view->SetPanel(theme, rewards, 19900, TimeSpan::FromHours(5), "2");
//   view->CreateIcon([this] { OpenPack(0); }, theme, TimeSpan::FromHours(5), 0);

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/core/config/MixOfferDataSO.h"
#include "game/core/config/RewardConfig.h"
#include "game/shop/Shop/ShopCrownBadge.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MixedOfferItems;
class OfferBtnIcon;

class MixedOfferView : public BasePanel {
 public:
  static constexpr const char* kPurchasesLeft = "خرید باقی مانده";

  // ---- parts (built by BuildMixedOfferView) ----
  // Templates of the reward widgets by kind (Dice, Money, PowerUp, Album)
  // and of the board icon.
  std::function<MixedOfferItems*(engine::GameObject* row, config::RewardItems kind)> itemTemplate;
  std::function<OfferBtnIcon*(engine::GameObject* parent)> iconTemplate;
  engine::ui::Text* priceText = nullptr;
  engine::ui::Text* panelTimeText = nullptr;
  engine::ui::Text* limitPurchaseText = nullptr;
  engine::GameObject* parentIconOffer = nullptr;
  engine::GameObject* parent1Offers = nullptr;
  engine::GameObject* parent2Offers = nullptr;
  engine::ui::Image* mixedOfferBg = nullptr;
  engine::ui::Image* mixedOfferTitle = nullptr;
  TournamentPremiumCrownReward* tournamentPremiumReward = nullptr;
  // The buy control ("MixedOfferBuyBtn"), bound by the owning offer, and
  // the close control ("ButtonClose").
  engine::ui::Button* buyButton = nullptr;
  engine::ui::Button* closeButton = nullptr;

  // ---- state ----
  std::vector<OfferBtnIcon*> mixedOfferIconButtons;
  engine::RoutineHandle panelTimer;
  std::vector<MixedOfferItems*> instatiatedItem;

  void SetPanel(const config::MixOfferDataSO::Theme* theme, const config::RewardList& rewards,
                int32_t price, engine::TimeSpan remainTime, const std::string& txtLimitPurchase);
  OfferBtnIcon* CreateIcon(std::function<void()> iconAction,
                           const config::MixOfferDataSO::Theme* theme, engine::TimeSpan remainTime,
                           int32_t indexPack);
  void UpdatePurchaseLimit(const std::string& txtLimitPurchase);
  void SetPanelTheme(const config::MixOfferDataSO::Theme* theme);
  void RunPanelTimer(engine::TimeSpan remainTime);
  void SetTimerIcon(engine::TimeSpan remainTime, int32_t indexPack, std::function<void()> doAfter);
  MixedOfferItems* OfferAmounts(const config::Reward& reward, engine::GameObject* offerTransform);
  void UpdateTimerPenl(engine::TimeSpan remainTime);
  // The panel's countdown text: hours and minutes while there are hours
  // (all of them, a day or more included), else minutes and seconds.
  static std::string PanelTimeText(engine::TimeSpan remainTime);
  // The icon's countdown key.
  std::string IconTimerKey(int32_t indexPack) const { return PanelId + std::to_string(indexPack); }

 protected:
  void Start() override;

 private:
  engine::Routine PanelTimerIE(engine::TimeSpan remainTime);
};

}  // namespace game

#include "game/shop/ShopBuild.h"

#include <initializer_list>

#include "engine/ui/Button.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"
#include "game/shop/Shop/PurchaseConfirmPanel.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/Shop/ShopPanelBuild.h"
#include "game/shop/Shop/ShopSpecialOfferController.h"
#include "game/shop/Shop/ShopSpecialOfferView.h"
#include "game/shop/Shop/ShopSpecialOfferViewBuild.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferController.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/AlbumInfoPanel.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferController.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferViewBuild.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferController.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferDataManager.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankBuild.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankController.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceBuild.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceController.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencySpecialOfferManager.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencyView.h"
#include "game/ui/Hub/LeftMenu.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

void BuildShopFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  auto* mixedOffers = build.Add<MixedOfferController>("MixedOfferController");
  hub.mixedOfferController = mixedOffers;
  auto* piggyBank = build.Add<PiggyBankController>("PiggyBankController");
  hub.piggyBankController = piggyBank;
  auto* shieldToDice = build.Add<ShieldToDiceController>("ShieldToDiceController");
  hub.shieldToDiceController = shieldToDice;
  auto* specialOffers = build.Add<ShopSpecialOfferController>("ShopSpecialOfferController");
  hub.shopSpecialOfferController = specialOffers;
  auto* onlineOffers = build.Add<OnlineOfferController>("OnlineOfferController");
  hub.onlineOfferController = onlineOffers;
  // The offers' windows end by the server clock, also when the splash did not download.
  OnlineOfferDataManager::Use(build.process.requests, build.process.endpoints, build.process.device,
                              build.process.serverTime, DataManager::Instance());
  ShopManager* shop = BuildShopPanel(build.scene);
  shop->shopSpecialOfferController = specialOffers;
  // The slider sits in the shop's card; the controller stays outside it, so
  // the free reward's ready timer runs while the shop is closed.
  UiManager* hubUi = UiManager::instance();
  engine::GameObject* shopButton =
      hubUi != nullptr && hubUi->topMenu != nullptr && hubUi->topMenu->ShopBtn != nullptr
          ? &hubUi->topMenu->ShopBtn->gameObject()
          : nullptr;
  specialOffers->_view = BuildShopSpecialOfferView(shop->card, shop->packArea, shopButton);
  if (specialOffers->_view != nullptr && specialOffers->_view->freeRewardButtonGO != nullptr)
    specialOffers->_view->freeRewardButtonGO->onClick.AddListener(
        [specialOffers] { specialOffers->GetFreeReward(); });
  shop->purchaseProvider = build.process.purchases;
  build.ui.shop = shop;
  // The timed-pack panel and its board icons, for the offers that sell one.
  shop->mixedOfferView = BuildMixedOfferView(
      build.scene,
      hubUi != nullptr && hubUi->leftMenu != nullptr ? &hubUi->leftMenu->gameObject() : nullptr);
  // The endless chain, its icon beside the timed packs' icons.
  EndLessOfferView* endlessView = BuildEndLessOfferView(
      build.scene,
      shop->mixedOfferView != nullptr ? shop->mixedOfferView->parentIconOffer : nullptr);
  auto* endless = endlessView->gameObject().AddComponent<EndLessOfferController>();
  endless->_view = endlessView;
  // The pack information popup, over the shop and the offers.
  build.ui.albumInfo = BuildAlbumInfoPanel(build.scene);
  // The piggy bank's and the shield-to-dice event's panels and icons; one
  // bought before a restart is granted when the shop completes its purchase.
  engine::GameObject* leftMenu =
      hubUi != nullptr && hubUi->leftMenu != nullptr ? &hubUi->leftMenu->gameObject() : nullptr;
  BuildPiggyBank(build.scene, leftMenu, *piggyBank);
  shop->SetOfferRestore(
      PiggyBankController::kRestoreKind,
      [piggyBank](const ShopPurchaseRecord& record) { piggyBank->RestorePurchase(record); });
  BuildShieldToDice(build.scene, leftMenu, *shieldToDice);
  shop->SetOfferRestore(
      ShieldToDiceController::kRestoreKind,
      [shieldToDice](const ShopPurchaseRecord& record) { shieldToDice->RestorePurchase(record); });
  // The timeless offers' manager sits on its panel's object.
  FinishedCurrencyView* timelessView = BuildFinishedCurrencyView(build.scene);
  auto* timeless = timelessView->gameObject().AddComponent<FinishedCurrencySpecialOfferManager>();
  timeless->_view = timelessView;
  build.ui.timelessOffers = timeless;
  // Every offer buys through the shop built here.
  for (SpecialOffer* offer : std::initializer_list<SpecialOffer*>{
           mixedOffers, piggyBank, shieldToDice, specialOffers, onlineOffers, endless, timeless})
    offer->shopManager = shop;

  // The desktop's payment step asks the player in a dialog.
  if (build.process.desktopPurchases != nullptr) {
    PurchaseConfirmPanel* dialog = BuildPurchaseConfirmPanel(build.scene);
    dialog->provider = build.process.desktopPurchases;
    dialog->shop = shop;
  }

  // The shop buttons of the top bar and the left menu.
  if (UiManager* ui = UiManager::instance()) {
    if (ui->topMenu != nullptr && ui->topMenu->ShopBtn != nullptr)
      ui->topMenu->ShopBtn->onClick.AddListener([shop] { shop->ClickOnTopMenuShopIcon(); });
    if (ui->leftMenu != nullptr && ui->leftMenu->ShopBtn != nullptr)
      ui->leftMenu->ShopBtn->onClick.AddListener([shop] { shop->ClickOnLeftMenuShopIcon(); });
  }
}

}  // namespace game

/*
 * Fills the panel of a timed pack and keeps the board icons that open such packs. SetPanel
 * rebuilds the reward widgets through OfferAmounts, which makes each one with itemTemplate and
 * fills it by reward type. Two kinds of countdown run side by side: a coroutine that rewrites the
 * panel's text, and one TimerManager timer per icon, whose end hides the icon and closes the
 * panel. The templates have to be set first, since without them no widget or icon is made.
 */
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferView.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Ui/IStopActionsManager.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/SpecialOffer/MixedOffer/AlbumInfoPanel.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferItems.h"
#include "game/shop/SpecialOffer/MixedOffer/OfferBtnIcon.h"
#include "game/ui/Timer/TimerManager.h"

namespace game {

void MixedOfferView::Start() {
  // Only a fallback for a view whose builder set no id. The icon countdown keys start with
  // PanelId, so changing it later would make the same pack answer to another key.
  if (PanelId.empty()) PanelId = "MixedOffer";
  if (closeButton != nullptr) closeButton->onClick.AddListener([this] { ClosePanel(); });
}

void MixedOfferView::SetPanelTheme(const config::MixOfferDataSO::Theme* theme) {
  if (theme == nullptr) return;
  SetSpriteKey(mixedOfferBg, theme->OfferBGSprite);
  SetSpriteKey(mixedOfferTitle, theme->OfferTitleSprite);
}

void MixedOfferView::SetPanel(const config::MixOfferDataSO::Theme* theme,
                              const config::RewardList& rewards, int32_t price,
                              engine::TimeSpan remainTime, const std::string& txtLimitPurchase) {
  SetPanelTheme(theme);
  // The previous pack's widgets are destroyed and the list emptied before new ones are made, so no
  // pointer to a destroyed widget stays in it.
  for (MixedOfferItems* item : instatiatedItem)
    if (item != nullptr) engine().Destroy(&item->gameObject());
  instatiatedItem.clear();
  // The hook may hold a raw pointer to an album widget destroyed just above, so it has to go even
  // when the new pack has no album.
  AfterOpen = nullptr;

  int shown = 0;
  // Empty rewards are left out of the count as well as the rows. Dice, cash and an album make
  // three, so the cash and album go to the second row and the dice to the first; with cash and an
  // album alone, both stand in the first row.
  for (const config::Reward& reward : rewards)
    if (!reward.empty()) ++shown;
  const bool twoRows = shown >= 3;
  if (parent2Offers != nullptr) parent2Offers->SetActive(twoRows);
  for (const config::Reward& reward : rewards) {
    if (reward.empty()) continue;
    engine::GameObject* row = twoRows ? parent2Offers : parent1Offers;
    if (MixedOfferItems* item = OfferAmounts(reward, row)) instatiatedItem.push_back(item);
  }

  if (priceText != nullptr) priceText->SetText(std::to_string(price));
  ShowCrownBadgeForPrice(tournamentPremiumReward, price);
  UpdatePurchaseLimit(txtLimitPurchase);
  RunPanelTimer(remainTime);
}

// Tries the reward types one by one and returns the filled widget. A type that none of the
// branches knows gives null, which SetPanel leaves out of its list.
MixedOfferItems* MixedOfferView::OfferAmounts(const config::Reward& reward,
                                              engine::GameObject* offerTransform) {
  if (!itemTemplate) return nullptr;
  if (const auto* cash = reward.As<config::CashReward>()) {
    MixedOfferItems* item = itemTemplate(offerTransform, config::RewardItems::Money);
    // The cash text is formatted by a temporary CashReward made from the config's amount, store
    // and percentage, so how those three combine is decided there and not in the panel.
    if (item != nullptr)
      item->SetAmount(
          CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage).ShowAmount());
    return item;
  }
  if (const auto* dice = reward.As<config::DiceReward>()) {
    // The dice always stand in the first row.
    MixedOfferItems* item = itemTemplate(parent1Offers, config::RewardItems::Dice);
    if (item != nullptr) item->SetAmount(std::to_string(dice->diceAmount));
    return item;
  }
  if (const auto* power = reward.As<config::PowerUpReward>()) {
    MixedOfferItems* item = itemTemplate(offerTransform, config::RewardItems::PowerUp);
    if (item != nullptr)
      item->SetAmount(std::to_string(power->durationMin) + " دقیقه",
                      "powerup/" + std::string(config::EnumName(power->type)));
    return item;
  }
  if (const auto* album = reward.As<config::AlbumReward>()) {
    MixedOfferItems* item = itemTemplate(offerTransform, config::RewardItems::Album);
    if (item == nullptr) return nullptr;
    const int k = int(album->albumType);
    const config::AlbumPackDataSO* packs = DataManager::Instance()->albumPackDataSO;
    item->SetAmount(
        k, packs != nullptr ? packs->GetAlbumInfo(k) : config::AlbumPackDataSO{}.GetAlbumInfo(k));
    WireAlbumInfoButton(*item, k);
    // SetAnimations reads the pack info stored by SetAmount above, and waits for the panel to
    // finish opening.
    AfterOpen = [item] { item->SetAnimations(); };
    return item;
  }
  return nullptr;
}

void MixedOfferView::UpdatePurchaseLimit(const std::string& txtLimitPurchase) {
  if (limitPurchaseText != nullptr)
    limitPurchaseText->SetText(txtLimitPurchase + " " + kPurchasesLeft);
}

std::string MixedOfferView::PanelTimeText(engine::TimeSpan remainTime) {
  // Total hours include whole days: 1 day, 2 hours and 5 minutes reads as 26 hours and 5 minutes.
  // At 59 minutes and 30 seconds the floor is 0, and the text changes to minutes and seconds.
  const int64_t hours = int64_t(std::floor(remainTime.TotalHours()));
  if (hours > 0)
    return std::to_string(hours) + " ساعت " + std::to_string(remainTime.Minutes()) + " دقیقه";
  return std::to_string(remainTime.Minutes()) + " دقیقه " + std::to_string(remainTime.Seconds()) +
         " ثانیه";
}

void MixedOfferView::UpdateTimerPenl(engine::TimeSpan remainTime) {
  if (panelTimeText != nullptr) panelTimeText->SetText(PanelTimeText(remainTime));
}

void MixedOfferView::RunPanelTimer(engine::TimeSpan remainTime) {
  // Stopping the old routine first keeps two countdowns from writing to the same text.
  StopCoroutine(panelTimer);
  // An inactive panel gets its text once and no routine, so the countdown needs another call when
  // the panel is active.
  if (!gameObject().activeInHierarchy()) {
    UpdateTimerPenl(remainTime);
    return;
  }
  StartCoroutine(panelTimer, PanelTimerIE(remainTime));
}

engine::Routine MixedOfferView::PanelTimerIE(engine::TimeSpan remainTime) {
  while (remainTime.ticks > 0) {
    // The second comes off before the text is written, so a span of three seconds shows 2, 1 and 0
    // and then the loop ends. Time is measured by the waits and not read from a clock.
    remainTime.ticks -= engine::TimeSpan::TicksPerSecond;
    UpdateTimerPenl(remainTime);
    co_await engine::Wait(1.0);
  }
}

OfferBtnIcon* MixedOfferView::CreateIcon(std::function<void()> iconAction,
                                         const config::MixOfferDataSO::Theme* theme,
                                         engine::TimeSpan remainTime, int32_t indexPack) {
  if (!iconTemplate) return nullptr;
  OfferBtnIcon* icon = iconTemplate(parentIconOffer);
  if (icon == nullptr) return nullptr;
  icon->ID = indexPack;
  icon->gameObject().SetActive(true);
  if (theme != nullptr) {
    SetSpriteKey(icon->iconImage, theme->OfferIconSprite);
    SetSpriteKey(icon->iconTimerBg, theme->OfferIconTimeBG);
    SetSpriteKey(icon->iconNameImage, theme->OfferNameImage);
  }
  if (icon->BtnOpenPanel != nullptr)
    icon->BtnOpenPanel->onClick.ReplaceListeners(std::move(iconAction));
  // The countdown's callbacks find the icon in this list by its ID, so both are set before
  // SetTimerIcon starts it.
  mixedOfferIconButtons.push_back(icon);
  if (IStopActionsManager* overlay = IUiPanels::Current().stopActionsManager())
    overlay->AddMixOfferBtn(icon->BtnOpenPanel);
  SetTimerIcon(remainTime, indexPack, nullptr);
  return icon;
}

void MixedOfferView::SetTimerIcon(engine::TimeSpan remainTime, int32_t indexPack,
                                  std::function<void()> doAfter) {
  GameManager* hub = GameManager::instance();
  // Without a timer manager the icon stays up with no countdown, and doAfter is not called.
  if (hub == nullptr || hub->timerManager == nullptr) {
    engine::Log::Error("No countdowns for the offer icon ", indexPack);
    return;
  }
  // The callbacks search by pack index each time they run and do not hold the icon itself; when no
  // icon matches they get null and skip it.
  auto firstIcon = [this, indexPack]() -> OfferBtnIcon* {
    for (OfferBtnIcon* icon : mixedOfferIconButtons)
      if (icon != nullptr && icon->ID == indexPack) return icon;
    return nullptr;
  };
  // With PanelId "MixedOffer" and pack 2 the key is "MixedOffer2". When time runs out the icon is
  // hidden, then a shown panel is closed, and doAfter comes last, so the owner's callback finds
  // both steps done.
  hub->timerManager->StartTimer(
      IconTimerKey(indexPack), remainTime,
      [firstIcon](const std::string& text) {
        if (OfferBtnIcon* icon = firstIcon(); icon != nullptr && icon->TextTimer != nullptr)
          icon->TextTimer->SetText(text);
      },
      [this, firstIcon, doAfter] {
        if (OfferBtnIcon* icon = firstIcon()) icon->gameObject().SetActive(false);
        if (IsShown()) ClosePanel();
        if (doAfter) doAfter();
      });
}

}  // namespace game

#pragma once
// The shop's slider: one page per special pack, with its reward widgets, price
// and crowns, or when sold out its count and countdown to midnight; then the
// free reward page with its countdown or claim button and glow. A dot per
// page, the free reward's last; that dot blinks red while the reward waits on
// another page. The slider advances by itself every 5 s, and a swipe moves one
// page when it covers 15 % of a page or flicks faster than 300.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/image/Color.h"
#include "engine/input/PointerEvents.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/ShopDataSO.h"
#include "game/shop/Shop/ShopCrownBadge.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

class MixedOfferItems;

// Reports the start and end of a swipe on the slider.
class ScrollDragEndNotifier : public engine::Component,
                              public engine::IBeginDragHandler,
                              public engine::IEndDragHandler {
 public:
  engine::Event<> OnDragStarted;
  engine::Event<> OnDragEnded;
  void OnBeginDrag(engine::PointerEventData&) override { OnDragStarted.Invoke(); }
  void OnEndDrag(engine::PointerEventData&) override { OnDragEnded.Invoke(); }
};

// One pack page.
struct ShopSpecialOfferPanelItem {
  engine::GameObject* root = nullptr;
  engine::ui::Image* background = nullptr;
  engine::ui::Button* purchaseButton = nullptr;
  engine::GameObject* timerRoot = nullptr;
  engine::GameObject* price = nullptr;
  engine::ui::Text* timerText = nullptr;
  engine::ui::Text* priceText = nullptr;
  engine::GameObject* rewardParent = nullptr;
  engine::ui::Text* remainingPurchaseText = nullptr;
  TournamentPremiumCrownReward* tournamentPremiumReward = nullptr;
  std::vector<MixedOfferItems*> rewardItems;
};

// What the controller hands the view per pack.
struct ShopSpecialOfferPanelData {
  config::RewardList rewards;
};

class ShopSpecialOfferView : public engine::Component {
 public:
  static constexpr double kAutoAdvanceSeconds = 5;

  // ---- parts (built by BuildShopSpecialOfferView) ----
  // Makes one empty page under `panelsParent`, named by its index.
  std::function<ShopSpecialOfferPanelItem(engine::GameObject* panelsParent, int index)>
      pageTemplate;
  std::function<MixedOfferItems*(engine::GameObject* parent, config::RewardItems kind)>
      itemTemplate;
  std::function<engine::ui::Image*(engine::GameObject* parent, int index)> dotTemplate;
  // The slider with its dots: shown while it has a page to show.
  engine::GameObject* sliderRoot = nullptr;
  engine::GameObject* panelsParent = nullptr;
  engine::ui::Image* freeRewardBgImage = nullptr;
  ScrollDragEndNotifier* dragEndNotifier = nullptr;
  engine::GameObject* dotsContainer = nullptr;
  std::string activeDotSprite = "shop/dot_active", inactiveDotSprite = "shop/dot_inactive";
  engine::ui::ScrollRect* scrollRect = nullptr;
  float blinkInterval = 1;
  float snapSpeed = 10;
  float dragThresholdFraction = 0.15f;
  float flickVelocityThreshold = 300;
  engine::ui::Text* freeTimeRemainingText = nullptr;
  engine::GameObject* freeRewardPanelGO = nullptr;
  engine::GameObject* freeRewardTimeGO = nullptr;
  engine::ui::Button* freeRewardButtonGO = nullptr;
  engine::GameObject* freeRewardNotifIconGO = nullptr;
  engine::ui::RectTransform* shopPanelRT = nullptr;
  engine::anim::Animator* freeOfferAnimator = nullptr;
  engine::GameObject* freeOfferParticle = nullptr;
  engine::GameObject* freeOfferLightBG = nullptr;
  // Runs the ready timer, which must go on while the shop is closed.
  engine::Component* routineHost = nullptr;
  engine::Event<int> OnPageChanged;
  engine::Event<int> OnPurchaseButtonClicked;
  engine::Color freeOfferReadyBlinkColor{255, 0, 0, 255};
  engine::Color freeOfferInactiveColor{77, 84, 92, 255};
  int shopPanelHeightWithReward = 1370;
  int shopPanelHeightNoReward = 1750;

  // ---- state ----
  engine::RoutineHandle freeTimerCor, freeTimerNotifCor, snapRoutine, autoAdvanceRoutine,
      blinkRoutine;
  std::vector<engine::ui::Image*> dots;
  std::vector<ShopSpecialOfferPanelItem> panelItems;
  int pageCount = 0;
  int currentIndex = 0;
  bool isAutoAdvance = false;
  bool isFreeOfferReady = false;

  void BuildPanels(const std::vector<ShopSpecialOfferPanelData>& packDatas);
  void BuildRewardItems(engine::GameObject* parent, const config::RewardList& rewards,
                        std::vector<MixedOfferItems*>* made);
  MixedOfferItems* InstantiateRewardItem(engine::GameObject* parent, config::RewardItems kind,
                                         const std::string& text);
  void ApplyTheme(const config::ShopDataSO::SeasonTheme* theme);
  void OpenSlider(int totalPageCount, const std::vector<int32_t>& prices);
  void CalculatePremiumTournamentCrown(const std::vector<int32_t>& prices);
  void InitDots(int count);
  void SetActiveDot(int index);
  void RunAutoAdvance();
  void StopAutoAdvance();
  void OnManualPageSettled(int newIndex);
  void HandleDragStarted();
  void HandleDragEnded();
  void SnapToIndex(int pageIndex);
  void JumpTo(int pageIndex);
  void SetPanelPurchaseState(int indexPack, bool canPurchase, engine::TimeSpan timeUntilReset,
                             int remainingCount, int purchaseLimit, int32_t price,
                             bool premiumActive);
  void SetShopPanel(bool freePanelActive);
  void SetUpFreeRewardPanel(const engine::DateTime& nextFreeRewardTime);
  void FreeOfferState(bool state);
  void StartFreeRewardNotifTimer(const engine::DateTime& freeRewardResetTime,
                                 std::function<void()> onReady);
  void StopFreeRewardTimer();
  void SetFreeOfferDotBlinking(bool isBlinking);
  void StopFreeOfferDotBlinking();
  void SetFreeRewardNotifIcon(bool active);
  void SetFreeRewardReadyCheck(bool isReady) { isFreeOfferReady = isReady; }
  bool IsBlinking() const { return blinkRoutine.IsRunning(); }

  // ---- rules ----
  // The slider position of a page: i / (pages - 1); 0 with fewer than 2.
  static float PagePosition(int index, int pages);
  // The page a swipe ending at `position` with `velocity` settles on.
  static int DragTarget(int pages, int current, float position, float velocity,
                        float thresholdFraction, float flickThreshold);
  // The free reward's countdown text for `remaining`, and the seconds until
  // the next one. A wait of a day or more shows all its hours.
  static std::string FreeRewardCountdownText(engine::TimeSpan remaining, double* tickSeconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine AutoAdvanceIE();
  engine::Routine SnapTo(float target);
  engine::Routine FreeRewardTimerIE(engine::DateTime nextFreeRewardTime);
  engine::Routine ShopFreeRewardTimerIE(engine::DateTime freeRewardResetTime,
                                        std::function<void()> onReady);
  engine::Routine StartFreeOfferDotBlinkingIE();
  engine::Routine SmoothColorChangeIE(engine::ui::Image* image, engine::Color target,
                                      float duration);
  bool FreePageCurrent() const { return pageCount > 0 && currentIndex == pageCount - 1; }
  engine::DateTime Now();

  std::vector<int> subscriptions_;
  int pageChangedId_ = -1, dragStartedId_ = -1, dragEndedId_ = -1;
};

}  // namespace game

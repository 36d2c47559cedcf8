#pragma once
// The album panel: the current album's covers, the time left, how many of
// its different cards are owned, the rewards of its next completion, one
// title per set (three to a row) and the chest button with its badge. The
// album controller fills it each time it opens.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Template.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/core/config/PawnDataSO.h"
#include "game/core/config/RewardConfig.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

class AlbumSetTitlePrefab;

class AlbumViewPanel : public BasePanel {
 public:
  static constexpr int kTitlesPerRow = 3;

  engine::ui::Image* cardCollectionFillBar = nullptr;
  engine::ui::Image* pawnImage = nullptr;
  engine::ui::Text* cardCollectionFillBarTxt = nullptr;
  engine::ui::Text* diceAmountTxt = nullptr;
  engine::ui::Text* cashAmountTxt = nullptr;
  engine::ui::Text* timerTxt = nullptr;
  engine::ui::Text* changeCardPanelTimer = nullptr;
  // Builds one set title under a row; its root holds an AlbumSetTitlePrefab.
  engine::ui::Template setTitleTemplate;
  std::vector<engine::GameObject*> rowParents;
  engine::GameObject* chestNotificationIcon = nullptr;
  engine::ui::ScrollRect* setsScroll = nullptr;
  engine::ui::Image* albumTopCoverImage = nullptr;
  engine::ui::Image* albumTopCoverBGImage = nullptr;
  engine::ui::Image* albumSetBgImage = nullptr;
  engine::ui::Image* albumLogoTypeImage = nullptr;
  std::function<void()> onClickButtonClose;
  std::vector<AlbumSetTitlePrefab*> AlbumSetsTitleList;
  config::PawnType albumPawnType = config::PawnType::None;
  // The controls the album controller binds.
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* chestButton = nullptr;
  engine::ui::Button* infoButton = nullptr;

  // "total/collected" in logical order: right to left it reads collected
  // before total, as the player counts.
  static std::string ProgressText(int collected, int total);
  // The shown amounts of the first cash and the first dice reward of a list
  // (empty without one).
  struct RewardTexts {
    std::string cash, dice;
  };
  static RewardTexts FirstCashAndDice(const config::RewardList& rewards);

  void closeBtn();
  void SetReward(const config::RewardList& albumRewards);
  void SetTimer(const std::string& text);
  void UpdateAlbumProgress(int uniqueCardsCollected, int totalCardsInAlbum);
  void SetAlbumImages(const config::AlbumDataSO::AlbumTheme& theme);
  void GenerateSetTitle(const std::string& setImage, const std::string& nameImage,
                        int cardCollected, int totalSetCards, int indexRowParent,
                        std::function<void()> setTitleOnClick);
  void SetParentActive(int parentsToActive);
  void SetScrollToStart();
  void UpdateSetProgressBar(int cardCollected, int totalSetCards, int indexSet);
  void SetChestNotificationIcon(bool setActive);
  void ResetCreatedAlbum();
  void SetChestPanelTimer(bool setActive, const std::string& timer);
  // The pawn picture's tap: the pawn information of the completion's pawn.
  void OpenPanelPawnInfo();

 protected:
  void Start() override;
};

}  // namespace game

#pragma once
// The set page: one set's cover, its rewards (or the completed mark) and one
// cell per card. The cells are built once, for the first set's card count,
// and serve every set of the album.

#include <string>
#include <vector>

#include "engine/ui/Template.h"
#include "game/core/Data/AlbumJsonData.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class AlbumCardPrefab;
class AlbumViewShowCard;

class AlbumViewSet : public BasePanel {
 public:
  AlbumViewShowCard* _viewShowCard = nullptr;
  std::string deactiveCardSprite;
  // Builds one card cell under the container; its root holds an AlbumCardPrefab.
  engine::ui::Template cardTemplate;
  engine::GameObject* cardsContainer = nullptr;
  engine::ui::Image* coverSetBg = nullptr;
  engine::ui::Image* coverSetImage = nullptr;
  engine::ui::Image* coverSetName = nullptr;
  engine::ui::Text* diceRewardTxt = nullptr;
  engine::ui::Text* cashRewardTxt = nullptr;
  engine::GameObject* setCompletedTik = nullptr;
  engine::GameObject* rewardSet = nullptr;
  std::vector<AlbumCardPrefab*> cardsList;
  engine::ui::Button* closeButton = nullptr;

  void AdjustAlbumSetDisplay(const config::AlbumDataSO::AlbumSet& albumSetDataSO,
                             const std::vector<AlbumJsonData::AlbumCardModelInfo>& cardsDataJson);
  void SetReward(const config::RewardList& setReward);
  void SetIsCompleted();
  void SetCoverDisplay(const std::string& coverSetBgSP, const std::string& coverSetImageSP,
                       const std::string& coverSetNameSP);
  void UpdateCardsOnChangeAlbumSet(
      const std::vector<config::AlbumDataSO::AlbumCard>& cardsDataSO,
      const std::vector<AlbumJsonData::AlbumCardModelInfo>& cardsDataJson);
  void GenerateCards(int cardsCount);
  void ResetCreatedAlbum();
  // Hides the page at once, with its close handler.
  void InstantClose();

 protected:
  void Start() override;
};

}  // namespace game

#pragma once
// One card of an opened album pack, made by the pack's Open. It is revealed
// on the panel's big card view, then shown in the rows with the pack's other
// cards; collecting burns a new card or sends a duplicate to the card chest.
// It grants nothing: the pack was granted when it opened.

#include "game/core/config/AlbumDataSO.h"
#include "game/rewards/RewardPanel/IRewardManagerItemType.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Text;
}

namespace game {

class RewardItemsLayoutGroupItemsAlbumCard;

class RewardManagerAlbumCard : public IRewardManagerItemType {
 public:
  static constexpr int Priority = 3;
  static constexpr double kClaimTime = 0.4;
  static constexpr double kRevealClose = 0.3;
  static constexpr double kInsideAlbumStep = 0.2;

  // Asks the album at once whether the card is new to the player.
  explicit RewardManagerAlbumCard(config::AlbumDataSO::AlbumCard card);

  // The big-card reveal (the style is not read).
  engine::Routine Show(RewardStyle style) override;
  void InstantShow(RewardStyle style) override;
  engine::Routine Claim() override;
  int GetPriority() const override { return Priority; }
  bool IsValid() const override { return true; }
  // The card's view in the row, hidden until the album finish.
  void SetParent(RewardItemsLayoutGroup* row) override;
  // The card in its row at the end of the album reveal.
  engine::Routine ShowInsideAlbum();

  bool IsNewCard() const { return isNewCard; }

  config::AlbumDataSO::AlbumCard albumCard;
  engine::GameObject* cardObject = nullptr;
  engine::ui::Text* cardNameText = nullptr;
  engine::anim::Animator* CardAnimator = nullptr;
  RewardItemsLayoutGroup* cardRewardItemsLayoutGroup = nullptr;
  bool isNewCard = false;

 private:
  int Stars() const { return static_cast<int>(albumCard.rarity) + 1; }
  RewardItemsLayoutGroupItemsAlbumCard* BigCard() const;
};

}  // namespace game

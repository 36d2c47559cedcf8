/*
 * Shows one milestone's rewards by switching on the slot that belongs to each reward kind and
 * writing its text. SetRewardDisplay starts from all slots hidden, so a reused row keeps nothing
 * from its last fill. The owner sets contestRunning beforehand and supplies the lookup from album
 * type to sprite key.
 */
#include "game/social/Friends/InviteFriendRewards.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardEntity/RewardDisplay.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void InviteFriendRewards::ResetWeekly() {
  for (engine::GameObject* slot : {dice, cash, powerUp, album, pawn, tournamentPremium})
    if (slot) slot->SetActive(false);
}

void InviteFriendRewards::SetRewardDisplay(
    const std::vector<std::pair<config::RewardItems, std::string>>& pairs,
    const std::function<std::string(const std::string&)>& getAlbumSprite) {
  ResetWeekly();
  auto show = [](engine::GameObject* slot, engine::ui::Text* text, const std::string& value) {
    if (slot) slot->SetActive(true);
    if (text) text->SetText(value);
  };
  for (const auto& [kind, amount] : pairs) {
    switch (kind) {
      case config::RewardItems::Dice:
        show(dice, diceTxt, amount + " تاس");
        break;
      case config::RewardItems::Money:
        show(cash, cashTxt, amount);
        break;
      case config::RewardItems::PowerUp:
        show(powerUp, powerUpTxt, amount);
        break;
      case config::RewardItems::Album: {
        // The album amount is a pack number held as text. It picks the pack's name, with 0 used
        // when it cannot be parsed, while the sprite lookup receives the raw text.
        int type = 0;
        try {
          type = std::stoi(amount);
        } catch (...) {
          type = 0;
        }
        show(album, albumTxt, AlbumPackName(type));
        if (albumPackImage && getAlbumSprite) SetSpriteKey(albumPackImage, getAlbumSprite(amount));
        break;
      }
      case config::RewardItems::Pawn:
        show(pawn, pawnTxt, "مهره");
        break;
      case config::RewardItems::LiveOps:
        // Crowns need both an amount and a running contest; otherwise the slot is switched off,
        // even if an earlier pair had shown it.
        if (!amount.empty() && contestRunning)
          show(tournamentPremium, tournamentPremiumTxt, amount);
        else if (tournamentPremium)
          tournamentPremium->SetActive(false);
        break;
    }
  }
}

}  // namespace game

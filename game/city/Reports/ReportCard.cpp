/*
 * Fills one report row and turns its date into a text of elapsed time. Initialize stores the date
 * without showing it, so SetupTimePassed has to follow it and can be called again whenever the
 * text should be refreshed.
 */
#include "game/city/Reports/ReportCard.h"

#include "engine/app/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Timer/TimePassedText.h"

namespace game {

void ReportCard::Initialize(const std::string& reportIcon, const std::string& playerName,
                            const std::string& playerAction, const engine::DateTime& reportDate,
                            const std::string& playerAvatar, const std::string& pawnSprite,
                            int netWorth) {
  if (playerAvatarImage) SetSpriteKey(playerAvatarImage, playerAvatar);
  if (playerNameText) playerNameText->SetText(playerName);
  if (reportIconImage) SetSpriteKey(reportIconImage, reportIcon);
  if (playerActionText) playerActionText->SetText(playerAction);
  playerPawn = pawnSprite;
  playerNetWorth = netWorth;
  date = reportDate;
}

// The game:: prefix picks the free function; without it the name would find this method and
// recurse without end.
std::string ReportCard::TimePassedText(engine::TimeSpan elapsed) {
  return game::TimePassedText(elapsed);
}

void ReportCard::SetupTimePassed() {
  DataManager* data = DataManager::Instance();
  // The player state's clock is preferred, with the engine's clock as the fallback.
  const engine::DateTime now = data ? data->Clock().Now() : engine().clock().Now();
  if (timeText) timeText->SetText(TimePassedText(now - date));
}

}  // namespace game

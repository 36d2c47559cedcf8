/*
 * Fills the rows of the friends panel (requests and suggestions, timeline entries, leaderboard
 * places) and connects their buttons to actions supplied by the caller. SetItem has to run first:
 * it writes the widgets and keeps the values and actions that the click handlers read later. A
 * click on the bar hands those kept values to the shared profile popup, while the accept, reject
 * and claim buttons run their action directly. Widgets and the popup are optional pointers,
 * checked here before use, and SetPicture later swaps just the picture of a filled row.
 */
#include "game/social/Friends/FriendsPanelRows.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/social/Friends/ProfileInfoPopup.h"

namespace game {

// ---- A request or suggestion ---------------------------------------------------------------

void AddFriendRequestItem::SetItem(const std::string& playerName,
                                   const PlayerPicture& playerAvatarSprite,
                                   std::function<void()> acceptAction,
                                   std::function<void()> rejectAction, int netWorthCount,
                                   const std::string& pawnSpriteIcon, bool isSuggested) {
  if (nameTxt) nameTxt->SetText(playerName);
  ShowPlayerPicture(avatarImage, playerAvatarSprite);
  avatar_ = playerAvatarSprite;
  // The number is kept beside its label because the popup formats it again when the bar is
  // clicked.
  netWorth = netWorthCount;
  if (netWorthTxt) netWorthTxt->SetText(std::to_string(netWorthCount));
  pawnSprite = pawnSpriteIcon;
  isSuggestedFriend = isSuggested;
  acceptRequestAction = std::move(acceptAction);
  rejectRequestAction = std::move(rejectAction);
  // The handlers capture the row, not the actions, so a click runs whatever the latest SetItem
  // stored.
  if (acceptBtn) acceptBtn->onClick.ReplaceListeners([this] { AcceptRequest(); });
  if (rejBtn) rejBtn->onClick.ReplaceListeners([this] { RejectRequest(); });
  if (barButton) barButton->onClick.ReplaceListeners([this] { OpenPopUp(); });
}

void AddFriendRequestItem::AcceptRequest() {
  // Runs a local copy, so the callable stays alive even if the action destroys this row or refills
  // it. The member is not cleared, so a second click runs it again.
  if (std::function<void()> action = acceptRequestAction) action();
}

void AddFriendRequestItem::RejectRequest() {
  if (std::function<void()> action = rejectRequestAction) action();
}

// The popup gets copies of both actions, so its buttons do not depend on this row still existing.
// The name is read back from the label, so a row without one shows an empty name.
void AddFriendRequestItem::OpenPopUp() {
  if (popup == nullptr) return;
  popup->IsSuggestedFriend(isSuggestedFriend);
  ProfileInfoPopup* shown = popup;
  std::function<void()> accept = acceptRequestAction;
  std::function<void()> reject = rejectRequestAction;
  popup->SetProfileInfo(
      avatar_, pawnSprite, nameTxt ? nameTxt->text() : "", std::to_string(netWorth),
      [accept](ProfileInfoPopup& p) {
        // The popup closes before the action runs, so the action finds it already closed and may
        // open a panel of its own.
        p.ClosePanel();
        if (accept) accept();
      },
      [reject](ProfileInfoPopup& p) {
        p.ClosePanel();
        if (reject) reject();
      });
  shown->OpenPanel();
  shown->UpdateLayoutNow();
}

// ---- A timeline entry --------------------------------------------------------------------------

void TimeLineReportItem::SetItem(const std::string& playerName,
                                 const PlayerPicture& playerAvatarSprite, int index,
                                 const std::string& description, const std::string& operationSprite,
                                 const std::string& operationTime,
                                 const std::string& sideColorSprite,
                                 const std::string& diceRewardString,
                                 std::function<void()> claimAction, const std::string& pawnSprite,
                                 int netWorth) {
  if (nameTxt) nameTxt->SetText(playerName);
  ShowPlayerPicture(avatarImage, playerAvatarSprite);
  avatar_ = playerAvatarSprite;
  itemIndex = index;
  if (descriptionTxt) descriptionTxt->SetText(description);
  if (operationImage) SetSpriteKey(operationImage, operationSprite);
  if (operationTimeTxt) operationTimeTxt->SetText(operationTime);
  if (sideImage) SetSpriteKey(sideImage, sideColorSprite);
  // A reward text of "10" is shown as "10 تاس"; an empty one clears the label, so a reused row
  // keeps no old reward.
  if (diceRewardText)
    diceRewardText->SetText(diceRewardString.empty() ? "" : diceRewardString + " تاس");
  claim_ = std::move(claimAction);
  if (claimButton) {
    // The button shows only for an entry with a claim action, so passing an empty function is how
    // a caller marks a row as not claimable.
    claimButton->gameObject().SetActive(static_cast<bool>(claim_));
    claimButton->onClick.ReplaceListeners([this] { ClickOnClaimButton(); });
  }
  if (barButton) barButton->onClick.ReplaceListeners([this] { OpenPopUp(); });
  playerPawnSprite = pawnSprite;
  playerNetWorth = netWorth;
}

void TimeLineReportItem::ClickOnClaimButton() {
  // The tab is rebuilt after the claim, destroying this row: the action is copied first.
  if (std::function<void()> claim = claim_) {
    // Cleared before the call, for two reasons: a second click finds nothing to claim, and the
    // member must not be touched once the claim may have destroyed the row.
    claim_ = nullptr;
    claim();
  }
}

void TimeLineReportItem::OpenPopUp() {
  if (popup == nullptr) return;
  popup->IsSuggestedFriend(false);
  // Both actions are empty because a timeline entry only shows the profile and offers neither
  // adding nor removing.
  popup->SetProfileInfo(avatar_, playerPawnSprite, nameTxt ? nameTxt->text() : "",
                        std::to_string(playerNetWorth), nullptr, nullptr);
  popup->OpenPanel();
  popup->UpdateLayoutNow();
}

// ---- A leaderboard place --------------------------------------------------------------------

void FriendLeaderBoardItem::SetItem(const std::string& playerName,
                                    const PlayerPicture& playerAvatarSprite, int rank, int netWort,
                                    int index, std::function<void()> deleteAction, bool isPlayer,
                                    const std::string& topRank, std::function<void()> removeFriend,
                                    const std::string& pawnSprite, std::function<void()> addFriend,
                                    bool isFriendFlag, bool isInvitePending) {
  // The name is kept in a member, so the popup has it even when the row has no name label.
  name_ = playerName;
  avatar_ = playerAvatarSprite;
  netWorth_ = netWort;
  if (nameTxt) nameTxt->SetText(playerName);
  ShowPlayerPicture(avatarImage, playerAvatarSprite);
  // Zero-based, while the rank passed in counts from 1: rank 1 is stored as 0.
  rankIndex = rank - 1;
  // Ranks 1 to 3 show the medal picture and hide the number; rank 4 shows "4" and no medal. Both
  // objects are switched every time, so a row can be refilled with a different rank.
  const bool medal = rank >= 1 && rank <= 3;
  if (topRankImage) {
    topRankImage->gameObject().SetActive(medal);
    if (medal) SetSpriteKey(topRankImage, topRank);
  }
  if (rankTxt) {
    rankTxt->gameObject().SetActive(!medal);
    rankTxt->SetText(std::to_string(rank));
  }
  if (networthTxt) networthTxt->SetText(std::to_string(netWort));
  itemIndex = index;
  deletePopUpAction = std::move(deleteAction);
  removeFriendAction = std::move(removeFriend);
  addFriendAction = std::move(addFriend);
  infoPawnSprite = pawnSprite;
  isFriend = isFriendFlag;
  hasInvitePending = isInvitePending;
  if (barImage) barImage->color = isPlayer ? playercolor : normalColor;
  if (clickOnBarButton) {
    // The player's own row cannot be clicked, so it opens no popup.
    clickOnBarButton->SetInteractable(!isPlayer);
    clickOnBarButton->onClick.ReplaceListeners([this] { OpenFriendPopUp(); });
  }
}

// At most one of the two actions is set. A non-friend without a pending invite gets add, a friend
// gets remove, and a non-friend with a pending invite gets neither, which prevents a second
// request from here.
void FriendLeaderBoardItem::OpenFriendPopUp() {
  if (popup == nullptr) return;
  popup->IsSuggestedFriend(false);
  ProfileInfoPopup::Action add, remove;
  if (!isFriend) {
    if (!hasInvitePending && addFriendAction) {
      std::function<void()> action = addFriendAction;
      add = [action](ProfileInfoPopup& p) {
        // Unlike removal, adding leaves the popup open here and then switches it to its
        // already-added state. The lambda holds a copy of the action and takes the popup as an
        // argument, so it needs nothing from the row.
        action();
        p.AlreadyAddedFriend();
      };
    }
  } else if (removeFriendAction) {
    std::function<void()> action = removeFriendAction;
    remove = [action](ProfileInfoPopup& p) {
      p.ClosePanel();
      action();
    };
  }
  popup->SetProfileInfo(avatar_, infoPawnSprite, name_, std::to_string(netWorth_), add, remove);
  popup->OpenPanel();
  popup->UpdateLayoutNow();
  // The delete action is passed only for a friend; any other player passes an empty one.
  popup->GetDeleteFriend(isFriend ? deletePopUpAction : nullptr, name_);
}

void FriendLeaderBoardItem::CloseFriendPopUp() {
  if (popup) popup->ClosePanel();
}

// ---- A picture that finished downloading --------------------------------------------------

void AddFriendRequestItem::SetPicture(const PlayerPicture& picture) {
  // The kept copy is updated along with the image, otherwise a popup opened later would still show
  // the picture from before the download.
  ShowPlayerPicture(avatarImage, picture);
  avatar_ = picture;
}

void TimeLineReportItem::SetPicture(const PlayerPicture& picture) {
  ShowPlayerPicture(avatarImage, picture);
  avatar_ = picture;
}

void FriendLeaderBoardItem::SetPicture(const PlayerPicture& picture) {
  ShowPlayerPicture(avatarImage, picture);
  avatar_ = picture;
}

}  // namespace game

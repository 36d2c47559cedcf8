#pragma once
// The rows of the friends panel: a request or suggestion, a timeline entry
// and a leaderboard place. Each opens the profile popup from its bar.

#include <functional>
#include <string>

#include "engine/image/Color.h"
#include "engine/scene/Component.h"
#include "game/core/GamePlay/Pictures/PlayerPicture.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ProfileInfoPopup;

class AddFriendRequestItem : public engine::Component {
 public:
  engine::ui::Image* avatarImage = nullptr;
  engine::ui::Text* nameTxt = nullptr;
  engine::ui::Text* netWorthTxt = nullptr;
  engine::ui::Button* acceptBtn = nullptr;
  engine::ui::Button* rejBtn = nullptr;
  engine::ui::Button* barButton = nullptr;
  int netWorth = 0;
  std::string pawnSprite;
  std::function<void()> acceptRequestAction;
  std::function<void()> rejectRequestAction;
  bool isSuggestedFriend = false;
  ProfileInfoPopup* popup = nullptr;
  // The backend's name of the shown player's own picture; "" for an avatar.
  std::string pictureName;
  // Shows a picture that finished downloading.
  void SetPicture(const PlayerPicture& picture);

  void SetItem(const std::string& playerName, const PlayerPicture& playerAvatarSprite,
               std::function<void()> acceptAction, std::function<void()> rejectAction,
               int netWorthCount, const std::string& pawnSpriteIcon, bool isSuggested);
  void AcceptRequest();
  void RejectRequest();
  void OpenPopUp();

 private:
  PlayerPicture avatar_;
};

class TimeLineReportItem : public engine::Component {
 public:
  engine::ui::Image* avatarImage = nullptr;
  engine::ui::Image* operationImage = nullptr;
  engine::ui::Image* sideImage = nullptr;
  engine::ui::Text* nameTxt = nullptr;
  engine::ui::Text* descriptionTxt = nullptr;
  engine::ui::Text* operationTimeTxt = nullptr;
  engine::ui::Text* diceRewardText = nullptr;
  engine::ui::Button* claimButton = nullptr;
  engine::ui::Button* barButton = nullptr;
  std::string playerPawnSprite;
  int playerNetWorth = 0;
  int itemIndex = 0;
  ProfileInfoPopup* popup = nullptr;
  // The backend's name of the shown player's own picture; "" for an avatar.
  std::string pictureName;
  // Shows a picture that finished downloading.
  void SetPicture(const PlayerPicture& picture);

  void SetItem(const std::string& playerName, const PlayerPicture& playerAvatarSprite, int index,
               const std::string& description, const std::string& operationSprite,
               const std::string& operationTime, const std::string& sideColorSprite,
               const std::string& diceRewardString, std::function<void()> claimAction,
               const std::string& pawnSprite, int netWorth);
  void ClickOnClaimButton();
  void OpenPopUp();

 private:
  std::function<void()> claim_;
  PlayerPicture avatar_;
};

class FriendLeaderBoardItem : public engine::Component {
 public:
  engine::ui::Image* avatarImage = nullptr;
  engine::ui::Image* topRankImage = nullptr;
  engine::ui::Image* barImage = nullptr;
  engine::ui::Text* nameTxt = nullptr;
  engine::ui::Text* rankTxt = nullptr;
  engine::ui::Text* networthTxt = nullptr;
  engine::ui::Button* clickOnBarButton = nullptr;
  int itemIndex = -1;
  int rankIndex = 0;
  engine::Color normalColor{55, 71, 79, 255};
  engine::Color playercolor{255, 143, 0, 255};
  std::function<void()> removeFriendAction;
  std::function<void()> addFriendAction;
  std::function<void()> deletePopUpAction;
  std::string infoPawnSprite;
  bool isFriend = false;
  bool hasInvitePending = false;
  ProfileInfoPopup* popup = nullptr;
  // The backend's name of the shown player's own picture; "" for an avatar.
  std::string pictureName;
  // Shows a picture that finished downloading.
  void SetPicture(const PlayerPicture& picture);

  void SetItem(const std::string& playerName, const PlayerPicture& playerAvatarSprite, int rank,
               int netWort, int index, std::function<void()> deleteAction, bool isPlayer,
               const std::string& topRank, std::function<void()> removeFriend,
               const std::string& pawnSprite, std::function<void()> addFriend, bool isFriendFlag,
               bool isInvitePending);
  void OpenFriendPopUp();
  void CloseFriendPopUp();

 private:
  PlayerPicture avatar_;
  std::string name_;
  int netWorth_ = 0;
};

}  // namespace game

/*
 * Builds the friends panel and its five companion windows as trees of UI objects, and stores
 * pointers to their parts in the view components. The one public function runs the six builders in
 * turn, then links the friends view to the profile popup and that popup to the remove panel. The
 * request, timeline and leaderboard row builders are also handed to the friends view as functions,
 * for rows made on demand. Offsets run from the parent's centre, with positive x to the right.
 */
#include "game/social/Friends/FriendsPanelBuild.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/social/Friends/EnterInviteCodePanelView.h"
#include "game/social/Friends/FriendsPanelRows.h"
#include "game/social/Friends/FriendsPanelView.h"
#include "game/social/Friends/InviteFriendPanelView.h"
#include "game/social/Friends/InviteFriendRewards.h"
#include "game/social/Friends/NewFriendPanelView.h"
#include "game/social/Friends/ProfileInfoPopup.h"
#include "game/social/Friends/RemoveFriendsPanel.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

constexpr Color kRowColor{55, 71, 79, 255};
constexpr Color kAvatar{144, 164, 174, 255};
constexpr Color kGreen{67, 160, 71, 255};
constexpr Color kRed{198, 40, 40, 255};
// kTab equals kTrack and kTabOn equals kFill, yet each pair is separate: a new tab colour leaves
// the invite progress bar alone. kTabOn also colours the timeline stripe, the top-rank disc and
// the pawn pictures, so a change there reaches beyond the tabs.
constexpr Color kTab{84, 110, 122, 255};
constexpr Color kTabOn{255, 179, 0, 255};
constexpr Color kDot{229, 57, 53, 255};
constexpr Color kTrack{84, 110, 122, 255};
constexpr Color kFill{255, 179, 0, 255};
// Four rows fill the space in the invite panel. A fifth would be centred at 250 - 135 * 4 = -290
// and reach down to -350, into the first-invite hint, which spans -370 to -290.
constexpr int kMilestoneRows = 4;

ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                int size, Vector2 box, Vector2 at) {
  return PlacedLabel(parent, name, text, size, box, at);
}

// An object without a graphic of its own, used to group children so that one SetActive call shows
// or hides them together.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, Vector2 size,
                         Vector2 at = {0, 0}) {
  engine::GameObject* node = ui::CreateUiObject(parent, name, size);
  PlaceAbove(node, at);
  return node;
}

ui::Button* Button(engine::GameObject* parent, const std::string& name, const std::string& label,
                   Vector2 size, Vector2 at, Color color = kGreen) {
  return PlacedButton(parent, name, label, size, at, color);
}

// Returns the object and not the image, because the callers keep a dot only to switch it on and
// off.
engine::GameObject* Dot(engine::GameObject* parent, const std::string& name, Vector2 at) {
  ui::Image* dot = RoundImage(parent, name, kDot, 36);
  PlaceAbove(dot, at);
  return &dot->gameObject();
}

// The object is named avatarImage whichever field it ends up in, such as profileImage or
// friendAvatar. It takes no raycasts, so a tap on the picture reaches the row button behind it.
ui::Image* Avatar(engine::GameObject* parent, float size, Vector2 at) {
  ui::Image* avatar = ui::CreateImage(parent, "avatarImage", kAvatar, {size, size});
  avatar->sprite = ui::CircleSprite(96);
  avatar->raycastTarget = false;
  PlaceAbove(avatar, at);
  return avatar;
}

// A request row: the avatar at the right, the name and net worth, accept
// and reject at the left; the bar opens the profile.
engine::GameObject* RequestRow(engine::GameObject* parent, bool suggestion) {
  // The flag changes object names and button texts but not the layout or the fields: an invite
  // button and an accept button both land in acceptBtn, skip and reject both in rejBtn. The caller
  // therefore has to remember which kind of row it asked for.
  ui::Button* bar =
      ui::CreateButton(parent, suggestion ? "SuggestRow" : "RequestRow", "", {880, 160}, kRowColor);
  engine::GameObject* root = &bar->gameObject();
  auto* row = root->AddComponent<AddFriendRequestItem>();
  row->barButton = bar;
  row->avatarImage = Avatar(root, 110, {360, 0});
  row->nameTxt = Label(root, "nameTxt", "", 36, {380, 60}, {90, 30});
  row->netWorthTxt = Label(root, "netWorthTxt", "", 28, {380, 50}, {90, -35});
  row->acceptBtn = Button(root, suggestion ? "SuggestInvite" : "RequestAccept",
                          suggestion ? "دعوت" : "قبول", {150, 90}, {-200, 0});
  // With a width of 150 and a centre at -365 this button spans -440 to -290, flush with the left
  // edge of the 880 wide bar, and leaves a gap of 15 to the accept button, which starts at -275.
  row->rejBtn = Button(root, suggestion ? "SuggestSkip" : "RequestReject",
                       suggestion ? "رد" : "حذف", {150, 90}, {-365, 0}, kRed);
  return root;
}

engine::GameObject* TimelineRow(engine::GameObject* parent, bool claimable) {
  ui::Button* bar = ui::CreateButton(parent, "TimelineRow", "", {880, 170}, kRowColor);
  engine::GameObject* root = &bar->gameObject();
  auto* row = root->AddComponent<TimeLineReportItem>();
  row->barButton = bar;
  row->sideImage = ui::CreateImage(root, "sideImage", kTabOn, {16, 170});
  row->sideImage->raycastTarget = false;
  // The stripe is 16 wide, so its centre at 432 puts its outer side at 440, exactly the right edge
  // of the bar.
  PlaceAbove(row->sideImage, {432, 0});
  row->avatarImage = Avatar(root, 110, {350, 0});
  row->nameTxt = Label(root, "nameTxt", "", 34, {420, 50}, {80, 45});
  row->descriptionTxt = Label(root, "descriptionTxt", "", 26, {560, 50}, {20, -5});
  row->operationTimeTxt = Label(root, "operationTimeTxt", "", 24, {300, 40}, {140, -55});
  row->operationImage = ui::CreateImage(root, "operationImage", kTabOn, {60, 60});
  row->operationImage->raycastTarget = false;
  PlaceAbove(row->operationImage, {-380, 40});
  // A plain row leaves diceRewardText and claimButton unassigned, so code that handles both kinds
  // must not count on them.
  if (claimable) {
    row->diceRewardText = Label(root, "diceRewardText", "", 26, {180, 40}, {-330, -20});
    row->claimButton = Button(root, "TimelineClaim", "دریافت", {170, 80}, {-330, -50});
  }
  return root;
}

// Serves two uses: the scrolling board rows and the two fixed rows for the player. The name
// parameter keeps them apart in the object tree.
engine::GameObject* LeaderboardRow(engine::GameObject* parent, const std::string& name) {
  ui::Image* bar = ui::CreatePanel(parent, name, {880, 140}, kRowColor, 24);
  engine::GameObject* root = &bar->gameObject();
  auto* row = root->AddComponent<FriendLeaderBoardItem>();
  row->barImage = bar;
  // The button is added to the panel's own object and uses that panel as its target graphic, so
  // barImage and the button share one picture and the whole bar can be tapped.
  row->clickOnBarButton = root->AddComponent<ui::Button>();
  row->clickOnBarButton->SetTargetGraphic(bar);
  row->topRankImage = ui::CreateImage(root, "topRankImage", kTabOn, {80, 80});
  row->topRankImage->sprite = ui::CircleSprite(96);
  row->topRankImage->raycastTarget = false;
  PlaceAbove(row->topRankImage, {380, 0});
  // Shares its position with the top-rank disc and is created after it, so that the number lies
  // over the disc.
  row->rankTxt = Label(root, "rankTxt", "", 40, {100, 60}, {380, 0});
  row->avatarImage = Avatar(root, 100, {270, 0});
  row->nameTxt = Label(root, "nameTxt", "", 34, {380, 60}, {20, 0});
  row->networthTxt = Label(root, "networthTxt", "", 32, {220, 60}, {-310, 0});
  return root;
}

// A tab header: its button with a selected and a deselected look and a dot.
ui::Button* Tab(engine::GameObject* parent, const std::string& name, const std::string& label,
                float x, engine::GameObject** selected, engine::GameObject** deselected) {
  // The button gets an empty label because the text is added last, below. A built-in label would
  // be an earlier child than the Selected panel, which covers the full 300 by 100 face.
  ui::Button* button = Button(parent, name, "", {300, 100}, {x, 700}, kTab);
  engine::GameObject* root = &button->gameObject();
  ui::Image* on = ui::CreatePanel(root, "Selected", {300, 100}, kTabOn, 24);
  on->raycastTarget = false;
  *selected = &on->gameObject();
  // The deselected look is an empty group: with Selected hidden, the button's own kTab colour
  // shows. Both start active here, so the view has to choose one through the two output pointers.
  engine::GameObject* off = Node(root, "DeSelected", {300, 100});
  *deselected = off;
  Label(root, "Label", label, 34, {280, 80}, {0, 0});
  return button;
}

FriendsPanelView* BuildFriendsPanel(engine::Scene& scene, engine::GameObject* panels,
                                    engine::GameObject* friendsButton) {
  // A null panels object is accepted and passed on as a null parent instead of being dereferenced;
  // the other window builders do the same.
  auto* view = scene.CreateGameObject("FriendsPanelView", panels ? &panels->transform() : nullptr)
                   ->AddComponent<FriendsPanelView>();
  view->PanelId = "FriendsPanel";
  PanelFrame frame = BuildPanelFrame(*view, {1000, 1700});
  engine::GameObject* card = frame.card;
  Label(card, "Title", "دوستان", 52, {800, 80}, {0, 800});
  // Right to left: requests at the right.
  view->requestBtn = Tab(card, "FriendsTabRequests", "درخواست‌ها", 320,
                         &view->inviteFriendTileSelected, &view->inviteFriendTileDeSelected);
  view->timeLineBtn = Tab(card, "FriendsTabTimeline", "رویدادها", 0, &view->timeLineTileSelected,
                          &view->timeLineTileDeSelected);
  view->leaderBoardBtn = Tab(card, "FriendsTabLeaderboard", "رتبه‌بندی", -320,
                             &view->leaderBoardTileSelected, &view->leaderBoardTileDeSelected);
  // The request tab has two dots, mirrored at x 130 and -130, and the view holds a pointer to
  // each. They are children of the button, not of its Selected group, so switching the tab's look
  // does not hide them.
  view->notifIconRequestSelected = Dot(&view->requestBtn->gameObject(), "Dot", {130, 35});
  view->notifIconRequestNotSelected =
      Dot(&view->requestBtn->gameObject(), "DotDeselected", {-130, 35});
  view->notifIconTimeLine = Dot(&view->timeLineBtn->gameObject(), "Dot", {130, 35});

  // Requests.
  view->requestSection = Node(card, "RequestSection", {960, 1300}, {0, -20});
  // ListState and EmptyState are siblings, so the view can swap the list for the message without
  // touching the rest of the section.
  view->requestListState = Node(view->requestSection, "ListState", {960, 1100});
  ui::ScrollRect* requests =
      ui::CreateScrollView(view->requestListState, "RequestScroll", {920, 1000}, true, 14);
  PlaceAbove(requests, {0, 80});
  // The first pointer is the whole scroll view and the second its content. Rows belong in the
  // content; a row put under the first would not scroll.
  view->haveRequestScrollPanelParent = &requests->gameObject();
  view->haveRequestPanelParentTransform = &requests->content->gameObject();
  // Despite the names, requestParentTransform and suggestParentTransform are the heading labels
  // themselves. Both sit in the same content column as the rows, so they mark places in one list
  // and are not containers.
  view->requestParentTransform =
      &CenteredLabel(view->haveRequestPanelParentTransform, "RequestsHeading",
                     "درخواست‌های دوستی", 36, {880, 60})
           ->gameObject();
  view->suggestParentTransform =
      &CenteredLabel(view->haveRequestPanelParentTransform, "SuggestionsHeading", "پیشنهاد دوستی",
                     36, {880, 60})
           ->gameObject();
  view->requestEmptyState = Node(view->requestSection, "EmptyState", {900, 400}, {0, 200});
  Label(view->requestEmptyState, "Text", "هنوز درخواست دوستی نداری", 38, {880, 80}, {0, 0});
  // Belongs to the section and not to ListState, so the code stays visible when the list gives way
  // to the empty message. The scroll view ends at 80 - 500 = -420, which leaves room for it below.
  view->inviteCodeTxt = Label(view->requestSection, "InviteCode", "", 34, {880, 60}, {0, -520});
  view->firstInvitePanel = Node(view->requestSection, "FirstInviteHint", {880, 80}, {0, -450});
  Label(view->firstInvitePanel, "Text", "دوستت رو دعوت کن و جایزه بگیر!", 32, {860, 70}, {0, 0});
  view->pawnSmallReward = Node(view->requestSection, "PawnSmallReward", {90, 90}, {400, -450});
  // The first invite's pawn: a tap tells what it is.
  Button(view->pawnSmallReward, "FriendsFirstInvitePawnInfo", "مهره", {90, 90}, {0, 0}, kTabOn)
      ->onClick.AddListener([view] { view->OpenPanelPawnInfo(); });
  // The hint and the pawn are separate objects, so each has to be switched on by itself; hiding
  // one does not hide the other.
  view->firstInvitePanel->SetActive(false);
  view->pawnSmallReward->SetActive(false);
  // Parented to the card, so hiding the request section does not hide this button. It has to be
  // switched separately when the tab changes.
  view->greenInviteButtonBot =
      Button(card, "FriendsInviteBtn", "دعوت دوستان", {600, 110}, {0, -720});

  // Timeline.
  view->timelineSection = Node(card, "TimelineSection", {960, 1300}, {0, -20});
  ui::ScrollRect* timeline =
      ui::CreateScrollView(view->timelineSection, "TimelineScroll", {920, 1150}, true, 14);
  PlaceAbove(timeline, {0, 60});
  view->timeLinePanelParentTransform = &timeline->content->gameObject();
  // Takes the same spot on the card as the invite button, {0, -720}, and is a child of the card as
  // well. It starts hidden, and showing both at once would stack them.
  view->claimBotPanel = Node(card, "ClaimAllBar", {900, 120}, {0, -720});
  view->claimAllButton = Button(view->claimBotPanel, "FriendsClaimAllBtn", "", {600, 110}, {0, 0});
  // A label of its own gives the view a text pointer to write to, since the button helper returns
  // only the button.
  view->claimAllText =
      Label(&view->claimAllButton->gameObject(), "ClaimAllText", "", 36, {580, 90}, {0, 0});
  view->claimBotPanel->SetActive(false);

  // Leaderboards.
  view->leaderBoardSection = Node(card, "LeaderboardSection", {960, 1300}, {0, -20});
  view->leaderBoardFriendsBtn = Button(view->leaderBoardSection, "FriendsBoardFriendsTab", "دوستان",
                                       {420, 90}, {215, 580}, kTab);
  view->leaderBoardAllBtn =
      Button(view->leaderBoardSection, "FriendsBoardAllTab", "همه", {420, 90}, {-215, 580}, kTab);
  // The mark of the chosen board is a strip 12 high near the button's lower edge; the button keeps
  // its kTab colour in both states.
  view->leaderBoardFriendsTab =
      &ui::CreatePanel(&view->leaderBoardFriendsBtn->gameObject(), "Selected", {420, 12}, kTabOn, 6)
           ->gameObject();
  PlaceAbove(view->leaderBoardFriendsTab, {0, -40});
  view->leaderBoardAllTab =
      &ui::CreatePanel(&view->leaderBoardAllBtn->gameObject(), "Selected", {420, 12}, kTabOn, 6)
           ->gameObject();
  PlaceAbove(view->leaderBoardAllTab, {0, -40});
  ui::ScrollRect* ranks =
      ui::CreateScrollView(view->leaderBoardSection, "RankScroll", {920, 1000}, true, 12);
  PlaceAbove(ranks, {0, -20});
  view->rankPartScroll = ranks;
  view->leaderBoardPanelFriendsParentTransform = &ranks->content->gameObject();
  // The global board's rows have a column of their own beside the friends'
  // (the scroll view's content is switched between the two).
  engine::GameObject* all =
      ui::CreateUiObject(&ranks->viewport->gameObject(), "AllContent", {0, 0});
  auto* allRect = all->GetComponent<ui::RectTransform>();
  // The column is anchored from x 0 to x 1 on one edge of the viewport, with its pivot on that
  // same edge. It therefore takes the full viewport width despite its size of zero, and grows away
  // from that edge as rows arrive.
  allRect->SetAnchors({0, 0}, {1, 0});
  allRect->pivot = {0.5f, 0};
  auto* column = all->AddComponent<ui::VerticalLayoutGroup>();
  // Spacing and padding set the fitted height: two rows of 140 give 12 + 140 + 12 + 140 + 12 =
  // 316. The spacing matches the 12 given to the friends' scroll view, so the two boards look
  // alike.
  column->spacing = 12;
  column->padding = {12, 12, 12, 12};
  column->controlChildWidth = true;
  column->fitContentHeight = true;
  view->leaderBoardPanelAllParentTransform = all;
  // The player's fixed rows are children of the section, not of the scroll content, so they stay
  // in place while the list moves. This one spans 400 to 540 and covers the upper 80 of the list,
  // which ends at 480.
  view->playerRankTopPart = LeaderboardRow(view->leaderBoardSection, "PlayerRankTop")
                                ->GetComponent<FriendLeaderBoardItem>();
  PlaceAbove(view->playerRankTopPart, {0, 470});
  view->playerRankBotPart = LeaderboardRow(view->leaderBoardSection, "PlayerRankBot")
                                ->GetComponent<FriendLeaderBoardItem>();
  PlaceAbove(view->playerRankBotPart, {0, -510});
  // Both fixed rows start hidden; otherwise empty rows would cover the ends of the list before the
  // view fills them.
  view->playerRankTopPart->gameObject().SetActive(false);
  view->playerRankBotPart->gameObject().SetActive(false);

  view->closeBtn = Button(card, "FriendsCloseBtn", "بستن", {260, 90}, {-360, 800}, kRed);
  // The row functions capture nothing, so the view can call them long after this builder has
  // returned. Each call makes a new row under the given parent, with empty texts for the caller to
  // fill.
  view->requestRowTemplate = [](engine::GameObject* p) { return RequestRow(p, false); };
  view->suggestRowTemplate = [](engine::GameObject* p) { return RequestRow(p, true); };
  view->timelineRowTemplate = [](engine::GameObject* p) { return TimelineRow(p, false); };
  view->timelineClaimRowTemplate = [](engine::GameObject* p) { return TimelineRow(p, true); };
  view->leaderBoardRowTemplate = [](engine::GameObject* p) {
    return LeaderboardRow(p, "BoardRow");
  };
  // Only the request section is left active, which makes it the one seen first. The sections
  // overlap on the card, so the view must keep just one active.
  view->timelineSection->SetActive(false);
  view->leaderBoardSection->SetActive(false);
  // The dot sits on the button outside the panel, where it can be seen while the panel is closed.
  // Without a button, iconNotif is not assigned here.
  if (friendsButton != nullptr) {
    view->iconNotif = Dot(friendsButton, "FriendsDot", {55, 55});
    view->iconNotif->SetActive(false);
  }
  return view;
}

ProfileInfoPopup* BuildProfilePopup(engine::Scene& scene, engine::GameObject* panels) {
  auto* popup = scene.CreateGameObject("ProfileInfoPopup", panels ? &panels->transform() : nullptr)
                    ->AddComponent<ProfileInfoPopup>();
  popup->PanelId = "ProfileInfoPopup";
  popup->Behavior = PanelBehavior::StayOpen;
  PanelFrame frame = BuildPanelFrame(*popup, {860, 820});
  engine::GameObject* card = frame.card;
  popup->profileImage = Avatar(card, 220, {0, 220});
  popup->pawnImage = ui::CreateImage(card, "pawnImage", kTabOn, {90, 90});
  popup->pawnImage->raycastTarget = false;
  PlaceAbove(popup->pawnImage, {120, 150});
  popup->playerNameText = Label(card, "playerNameText", "", 44, {760, 70}, {0, 50});
  popup->levelText = Label(card, "levelText", "", 36, {760, 60}, {0, -20});
  // The add, remove and answer groups share one place, {0, -180}, because a profile needs just one
  // of them at a time.
  popup->addFriendGo = Node(card, "AddFriend", {760, 120}, {0, -180});
  popup->addButton = Button(popup->addFriendGo, "ProfileAddFriend", "دوستی", {360, 110}, {0, 0});
  popup->removeFriendGo = Node(card, "RemoveFriend", {760, 120}, {0, -180});
  popup->removeButton =
      Button(popup->removeFriendGo, "ProfileRemoveFriend", "حذف دوست", {360, 110}, {0, 0}, kRed);
  popup->hasRequestGo = Node(card, "HasRequest", {760, 120}, {0, -180});
  popup->acceptButton = Button(popup->hasRequestGo, "ProfileAccept", "قبول", {300, 110}, {170, 0});
  popup->declineButton =
      Button(popup->hasRequestGo, "ProfileDecline", "رد", {300, 110}, {-170, 0}, kRed);
  popup->closeButton = Button(card, "ProfileCloseBtn", "بستن", {300, 100}, {0, -320}, kTab);
  // All three groups start hidden, so no action is offered until the popup knows how the player
  // stands to this profile and turns one group on.
  for (engine::GameObject* group : {popup->addFriendGo, popup->removeFriendGo, popup->hasRequestGo})
    group->SetActive(false);
  return popup;
}

RemoveFriendsPanel* BuildRemovePanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel =
      scene.CreateGameObject("RemoveFriendsPanel", panels ? &panels->transform() : nullptr)
          ->AddComponent<RemoveFriendsPanel>();
  panel->PanelId = "RemoveFriendsPanel";
  PanelFrame frame = BuildPanelFrame(*panel, {860, 560});
  panel->descriptionText = Label(frame.card, "descriptionText", "", 36, {780, 200}, {0, 100});
  // The text is set later and may be longer than the 780 wide box; wrapping breaks it into lines
  // within the 200 high area.
  panel->descriptionText->style.edit().wrap = true;
  panel->confirmButton =
      Button(frame.card, "RemoveFriendConfirm", "حذف", {320, 110}, {170, -150}, kRed);
  panel->cancelButton =
      Button(frame.card, "RemoveFriendCancel", "انصراف", {320, 110}, {-170, -150}, kTab);
  return panel;
}

InviteFriendRewards* MilestoneRow(engine::GameObject* card, int i) {
  ui::Image* bg =
      ui::CreatePanel(card, "InviteMilestone" + std::to_string(i), {880, 120}, kRowColor, 20);
  bg->raycastTarget = false;
  // Rows go down in steps of 135: 250, 115, -20 and -155 for i from 0 to 3. At 120 high they keep
  // a gap of 15, and the first one begins at 310, right where the big reward button ends.
  PlaceAbove(bg, {0, 250.0f - 135.0f * float(i)});
  engine::GameObject* root = &bg->gameObject();
  auto* row = root->AddComponent<InviteFriendRewards>();
  // Makes one hidden reward cell and hands its label back through the pointer argument. A cell
  // stays hidden until its reward is used, so a milestone shows no empty places.
  auto slot = [root](const std::string& name, float x, ui::Text** text) {
    engine::GameObject* node = Node(root, name, {200, 100}, {x, 0});
    *text = Label(node, "Text", "", 28, {200, 90}, {0, 0});
    node->SetActive(false);
    return node;
  };
  row->dice = slot("Dice", 330, &row->diceTxt);
  row->cash = slot("Cash", 130, &row->cashTxt);
  row->powerUp = slot("PowerUp", -70, &row->powerUpTxt);
  // Album and pawn share x -270, just as power-up and crowns share -70. The six cells thus have
  // four places, and a row can show only one of each pair without overlap.
  row->album = slot("Album", -270, &row->albumTxt);
  row->pawn = slot("Pawn", -270, &row->pawnTxt);
  row->tournamentPremium = slot("Crowns", -70, &row->tournamentPremiumTxt);
  return row;
}

InviteFriendPanelView* BuildInvitePanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel =
      scene.CreateGameObject("InviteFriendPanelView", panels ? &panels->transform() : nullptr)
          ->AddComponent<InviteFriendPanelView>();
  panel->PanelId = "InviteFriendPanel";
  PanelFrame frame = BuildPanelFrame(*panel, {960, 1400});
  engine::GameObject* card = frame.card;
  Label(card, "Title", "دعوت دوستان", 52, {800, 80}, {0, 640});
  panel->howManyPersonInvitedText = Label(card, "InvitedCount", "", 40, {600, 60}, {0, 560});
  panel->progressBarFill =
      RightToLeftFillBar(card, "InviteProgress", {860, 36}, {0, 490}, kTrack, kFill);
  // The reward texts are children of this one button, so the whole box acts as a single tap
  // target. Its own label is left empty to make room for them.
  panel->bigRewardButton = Button(card, "InviteBigRewardBtn", "", {860, 120}, {0, 370}, kTab);
  engine::GameObject* big = &panel->bigRewardButton->gameObject();
  panel->bigRewardDiceText = Label(big, "Dice", "", 30, {260, 60}, {290, 20});
  panel->bigRewardPowerupText = Label(big, "PowerUp", "", 30, {260, 60}, {0, 20});
  panel->tournamentPremiumBigReward = Node(big, "Crowns", {260, 60}, {-290, 20});
  panel->tournamentPremiumBigRewardText =
      Label(panel->tournamentPremiumBigReward, "Text", "", 30, {260, 60}, {0, 0});
  panel->bigRewardInviteCounterText = Label(big, "Counter", "", 28, {400, 40}, {0, -35});
  // Added from top to bottom, so index i in InviteRewardsArray is the i-th row on the card,
  // starting at 0.
  for (int i = 0; i < kMilestoneRows; ++i)
    panel->InviteRewardsArray.push_back(MilestoneRow(card, i));
  // The explanation spans 400 to 500 and so lies over the progress bar and the top of the reward
  // button. It is created after them and starts hidden.
  panel->bigRewardPanel = Node(card, "BigRewardInfo", {860, 100}, {0, 450});
  ui::Image* back = ui::CreatePanel(panel->bigRewardPanel, "Back", {860, 100}, kRowColor, 20);
  back->raycastTarget = false;
  Label(panel->bigRewardPanel, "Text", "جایزه بزرگ با دعوت همه دوستان", 30, {840, 90}, {0, 0});
  panel->bigRewardPanel->SetActive(false);
  panel->firstInvitePanel = Node(card, "FirstInviteHint", {860, 80}, {0, -330});
  Label(panel->firstInvitePanel, "Text", "اولین دوستت رو دعوت کن!", 32, {840, 70}, {0, 0});
  panel->firstInvitePanel->SetActive(false);
  panel->shareButton = Button(card, "InviteShareBtn", "ارسال کد دعوت", {600, 120}, {0, -450});
  panel->closeButton = Button(card, "InviteCloseBtn", "بستن", {300, 100}, {0, -600}, kRed);
  return panel;
}

EnterInviteCodePanelView* BuildEnterCodePanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel =
      scene.CreateGameObject("EnterInviteCodePanelView", panels ? &panels->transform() : nullptr)
          ->AddComponent<EnterInviteCodePanelView>();
  panel->PanelId = "EnterInviteCodePanel";
  PanelFrame frame = BuildPanelFrame(*panel, {900, 700});
  Label(frame.card, "Title", "کد دعوت دوستت رو وارد کن", 44, {820, 80}, {0, 240});
  panel->inviteCodeInputField =
      ui::CreateInputField(frame.card, "InviteCodeInput", "کد دعوت", {640, 110});
  // Caps what can be typed at 32 characters; the length and content of the code are not checked
  // here.
  panel->inviteCodeInputField->characterLimit = 32;
  PlaceAbove(panel->inviteCodeInputField, {0, 60});
  panel->submitButton = Button(frame.card, "InviteCodeSubmitBtn", "ثبت", {320, 110}, {170, -140});
  panel->closeButton =
      Button(frame.card, "InviteCodeCloseBtn", "بعدا", {320, 110}, {-170, -140}, kTab);
  return panel;
}

NewFriendPanelView* BuildNewFriendPanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel =
      scene.CreateGameObject("NewFriendPanelView", panels ? &panels->transform() : nullptr)
          ->AddComponent<NewFriendPanelView>();
  panel->PanelId = "NewFriendPanel";
  PanelFrame frame = BuildPanelFrame(*panel, {860, 760});
  panel->friendAvatar = Avatar(frame.card, 200, {0, 200});
  panel->friendNameTxt = Label(frame.card, "friendNameTxt", "", 44, {760, 70}, {0, 50});
  panel->friendDescriptionTxt =
      Label(frame.card, "friendDescriptionTxt", "", 30, {780, 140}, {0, -70});
  panel->friendDescriptionTxt->style.edit().wrap = true;
  panel->btnOk = Button(frame.card, "NewFriendOkBtn", "باشه", {320, 110}, {0, -260});
  // This button needs nothing but the panel itself, so it is wired here. Capturing the raw pointer
  // works because the button belongs to the panel's own frame.
  panel->btnOk->onClick.ReplaceListeners([panel] { panel->ClosePanel(); });
  return panel;
}

}  // namespace

FriendsPanels BuildFriendsPanels(engine::Scene& scene, engine::GameObject* panels,
                                 engine::GameObject* friendsButton) {
  // The batch stays open across the six builders and the two links, so the pointers between
  // windows are in place before it ends. A return added in between must still reach
  // EndLifecycleBatch.
  scene.engine().BeginLifecycleBatch();
  FriendsPanels built;
  built.friends = BuildFriendsPanel(scene, panels, friendsButton);
  built.profile = BuildProfilePopup(scene, panels);
  built.remove = BuildRemovePanel(scene, panels);
  built.invite = BuildInvitePanel(scene, panels);
  built.enterCode = BuildEnterCodePanel(scene, panels);
  built.newFriend = BuildNewFriendPanel(scene, panels);
  // These links have to wait until both ends exist. They form a chain: the friends view opens onto
  // the profile popup, and the popup onto the remove panel.
  built.friends->profilePopup = built.profile;
  built.profile->removeFriendsPanel = built.remove;
  scene.engine().EndLifecycleBatch();
  return built;
}

}  // namespace game

/*
 * Builds the premium contest's panels and turns leaderboard entries into widgets. The build
 * functions create the widgets and wire the buttons once; SetPanelLeaderBoard and SetNotReadyPanel
 * then switch between two sub-panels of the same card and rewrite their contents. Row buttons hold
 * no player data: their listeners look up, at the moment of the tap, the action that the last fill
 * stored in the row. A tapped invitation leaves its row index in invitingRow_, which InviteSent
 * uses later and which a new fill clears.
 */
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/tournaments/Records/RowPool.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Pictures/InlineIcons.h"

namespace game {
namespace {

namespace ui = engine::ui;

constexpr engine::Color kGold{255, 193, 7, 255};
constexpr engine::Color kInvite{21, 101, 192, 255};
constexpr engine::Color kCollect{46, 125, 50, 255};
constexpr engine::Color kPlayerRow{255, 213, 79, 255};
constexpr engine::Color kRow{255, 255, 255, 255};

// Creates an empty, centred text and moves it by `at` from its parent; callers fill it with
// SetText.
ui::Text* Label(engine::GameObject* parent, const std::string& name, int size, engine::Vector2 box,
                engine::Vector2 at) {
  ui::Text* text = ui::CreateText(parent, name, "", size, ui::WidgetColors::kText, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  // Names and texts from the backend: shown as they stand.
  text->style.edit().markup = engine::text::Markup::Plain;
  ui::FitOnOneLine(text, kMinTextSize);
  ui::OffsetFromParent(text, at);
  return text;
}

// Lays one row out from right to left: rank at x 380, picture at 300, name at 130, score at -60,
// prize at -200 and the button at -360. The index goes into the button names alone; the caller
// attaches the listeners, because pooled rows and the player's strip find their actions
// differently.
TournamentPremiumRankEleman BuildRow(engine::GameObject* parent, const std::string& name,
                                     std::size_t index) {
  TournamentPremiumRankEleman row;
  row.root = ui::CreateUiObject(parent, name, {860, 70});
  row.rankNumText = Label(row.root, "rankNumText", 32, {80, 60}, {380, 0});
  row.avatarImage = RoundImage(row.root, "avatarImage", kRow, 56);
  ui::OffsetFromParent(row.avatarImage, {300, 0});
  row.nameText = Label(row.root, "nameText", 30, {260, 60}, {130, 0});
  row.ItemGot = Label(row.root, "ItemGot", 30, {120, 60}, {-60, 0});
  row.prizeText = Label(row.root, "prizeText", 24, {160, 60}, {-200, 0});
  row.realRewardButton = ui::CreateButton(row.root, "RealRewardBtn" + std::to_string(index),
                                          "جایزه", {110, 56}, kGold);
  ui::OffsetFromParent(row.realRewardButton, {-360, 0});
  // Shares its place with the prize button. SetRankEleman keeps the two apart: the prize button
  // shows for ranks below 4, the invitation for ranks from 4 on.
  row.inviteButton =
      ui::CreateButton(row.root, "InviteBtn" + std::to_string(index), "دعوت", {110, 56}, kInvite);
  ui::OffsetFromParent(row.inviteButton, {-360, 0});
  return row;
}

}  // namespace

// Rewrites a row for a new entry. Since rows are reused, both actions are replaced here too, so a
// tap cannot run what an earlier entry left behind.
void TournamentPremiumRankEleman::SetRankEleman(const TournamentLeaderBoardUserView& row, int rank,
                                                std::function<void()> onRewardClick) {
  if (avatarImage && row.LoadIconAction) row.LoadIconAction(avatarImage);
  rankNumText->SetText(std::to_string(rank));
  nameText->SetText(row.Name);
  nameText->color = row.IsPlayer ? kPlayerRow : kRow;
  ItemGot->SetText(std::to_string(row.Score));
  // The parts are joined by a space when both exist: dice "5" and cash "10" give the dice word,
  // then "5 10"; cash alone gives just "10", and neither leaves the text empty.
  std::string prize;
  if (!row.RankDiceReward.empty()) prize += "تاس " + row.RankDiceReward;
  if (!row.RankCashReward.empty()) prize += (prize.empty() ? "" : " ") + row.RankCashReward;
  prizeText->SetText(prize);
  // The first three places have a real prize.
  rewardAction = rank < 4 ? std::move(onRewardClick) : nullptr;
  // Visibility follows the rank, but being tappable follows the callback: a first-three row
  // without a callback still shows its button, disabled.
  realRewardButton->gameObject().SetActive(rank < 4);
  realRewardButton->SetInteractable(static_cast<bool>(rewardAction));
  // The player's own row and the first three places get no invitation, and neither does an entry
  // whose InviteAction is empty; the button is hidden in these cases.
  invite = row.IsPlayer || rank < 4 ? nullptr : row.InviteAction;
  if (inviteButton) inviteButton->gameObject().SetActive(static_cast<bool>(invite));
}

void TournamentPremiumTopRankEleman::SetEleman(
    const TournamentLeaderBoardUserView::LoadIcon& loadAvatar, const std::string& name,
    int crownNum) {
  if (avatarImage && loadAvatar) loadAvatar(avatarImage);
  nameText->SetText(name);
  crownText->SetText("<Sprite=0> " +
                     CurrencyManager::GetDigitWithSpecialChar(static_cast<int32_t>(crownNum), ","));
}

// Brings the pool to `count` rows. The listeners capture the index and not a reference to the row,
// because the vector can move its elements when it grows; the size check covers an index the pool
// no longer has.
void TournamentPremiumView::FitRows(std::size_t count) {
  FitRowPool(engine(), ranksElemans, count, [this](std::size_t index) {
    TournamentPremiumRankEleman row =
        BuildRow(&rowsList->content->gameObject(), "RankRow" + std::to_string(index), index);
    row.realRewardButton->onClick.AddListener([this, index] {
      if (index < ranksElemans.size() && ranksElemans[index].rewardAction)
        ranksElemans[index].rewardAction();
    });
    row.inviteButton->onClick.AddListener([this, index] {
      if (index >= ranksElemans.size() || !ranksElemans[index].invite) return;
      // One index is kept, so a tap on another row before InviteSent runs replaces the earlier
      // one.
      invitingRow_ = int(index);
      ranksElemans[index].invite(nullptr);
    });
    return row;
  });
}

// Does nothing when no tap is pending or the pool has shrunk below the remembered row. Resetting
// the index makes a second call harmless to the other rows.
void TournamentPremiumView::InviteSent() {
  if (invitingRow_ < 0 || invitingRow_ >= int(ranksElemans.size())) return;
  TournamentPremiumRankEleman& row = ranksElemans[std::size_t(invitingRow_)];
  row.invite = nullptr;
  row.inviteButton->gameObject().SetActive(false);
  invitingRow_ = -1;
}

// Fills the view in a fixed order: the pool is sized first, because the loop below indexes
// ranksElemans by the positions of shownRows. It does not open the panel itself.
void TournamentPremiumView::SetPanelLeaderBoard(std::vector<TournamentLeaderBoardUserView> rows,
                                                int playerRank, int playerIndex,
                                                std::function<void()> collectReward,
                                                std::function<void(int)> onTopRankRewardClick) {
  panel->SetActive(true);
  notReadyPanel->SetActive(false);
  shownRows = std::move(rows);
  shownPlayerRank = playerRank;
  // The rows are about to show other entries, so an index remembered from the old fill could name
  // a different player.
  invitingRow_ = -1;
  // Makes the prize action for a rank, turning it into a zero-based prize index: rank 1 calls back
  // with 0, rank 3 with 2, and rank 4 gets an empty function. The callback is copied in because
  // the action outlives this call.
  auto prizeClick = [onTopRankRewardClick](int rank) -> std::function<void()> {
    if (rank > 3 || !onTopRankRewardClick) return nullptr;
    return [onTopRankRewardClick, rank] { onTopRankRewardClick(rank - 1); };
  };
  FitRows(shownRows.size());
  for (std::size_t i = 0; i < shownRows.size(); ++i) {
    // The player's row shows the rank passed in, which may differ from its position; another row
    // at index 4 shows 5.
    const int rank = shownRows[i].IsPlayer ? playerRank : int(i) + 1;
    ranksElemans[i].SetRankEleman(shownRows[i], rank, prizeClick(rank));
  }
  // Places without an entry are hidden: with two rows, the third place disappears.
  for (std::size_t k = 0; k < topRankEleman.size(); ++k) {
    const bool has = k < shownRows.size();
    topRankEleman[k].root->SetActive(has);
    if (has)
      topRankEleman[k].SetEleman(shownRows[k].LoadIconAction, shownRows[k].Name,
                                 shownRows[k].Score);
  }
  // The strip needs an index within the rows that also points at an entry marked as the player; an
  // index of -1 simply hides it.
  myRankShown = playerIndex >= 0 && playerIndex < int(shownRows.size()) &&
                shownRows[std::size_t(playerIndex)].IsPlayer;
  if (myRankShown) {
    // Works on a copy, so the entry in shownRows keeps its InviteAction.
    TournamentLeaderBoardUserView own = shownRows[std::size_t(playerIndex)];
    own.InviteAction = nullptr;
    myRank.SetRankEleman(own, playerRank, prizeClick(playerRank));
  }
  myRank.root->SetActive(myRankShown);
  CollectButton->gameObject().SetActive(static_cast<bool>(collectReward));
  // The panel can be filled many times; without removing the old listeners, one tap would also run
  // the callbacks of earlier fills.
  CollectButton->onClick.RemoveAllListeners();
  if (collectReward) {
    CollectButton->onClick.AddListener(std::move(collectReward));
    timerText->SetText(kFinished);
  }
}

// The counterpart of SetPanelLeaderBoard: swaps the sub-panels and stores the action for the
// button. An empty action is allowed and leaves the button just closing the panel.
void TournamentPremiumView::SetNotReadyPanel(const std::string& text,
                                             std::function<void()> doOnClick) {
  panel->SetActive(false);
  notReadyPanel->SetActive(true);
  notReadyPanelText->SetText(text);
  clickOnNotReadyAction = std::move(doOnClick);
}

// The action runs first and may close the panel itself, so IsShown is asked afterwards.
void TournamentPremiumView::ClickOnNotReadyBtn() {
  if (clickOnNotReadyAction) clickOnNotReadyAction();
  if (IsShown()) ClosePanel();
}

void TournamentPremiumRewardInfo::SetPremiumRewardInfo(const std::string& name) {
  if (rewardName) rewardName->SetText(name);
  OpenPanel();
}

// Creates the view and its widgets; the leaderboard rows come later, from the first fill. `panels`
// may be null, and the object is then created without a parent.
TournamentPremiumView* BuildTournamentPremiumView(engine::Scene& scene,
                                                  engine::GameObject* panels) {
  auto* view =
      scene.CreateGameObject("TournamentPremiumView", panels ? &panels->transform() : nullptr)
          ->AddComponent<TournamentPremiumView>();
  view->PanelId = "TournamentPremium";
  PanelFrame frame = BuildPanelFrame(*view, {960, 1500});
  Label(frame.card, "Title", 46, {860, 80}, {0, -680});
  view->statusText = Label(frame.card, "statusText", 28, {860, 50}, {0, -620});
  ui::Button* exit = ui::CreateButton(frame.card, "ButtonClose", "×", {90, 90});
  ui::OffsetFromParent(exit, {410, -690});
  exit->onClick.AddListener([view] {
    if (view->IsShown()) view->ClosePanel();
  });

  // Gets no listener here; BuildTournamentPremiumInfo attaches the one that opens the information
  // page.
  view->infoButton = ui::CreateButton(frame.card, "BtnPremiumInfo", "؟", {90, 90}, kCollect);
  ui::OffsetFromParent(view->infoButton, {-410, -690});

  view->panel = ui::CreateUiObject(frame.card, "panel", {940, 1300});
  ui::OffsetFromParent(view->panel, {0, 60});
  view->timerText = Label(view->panel, "timerText", 30, {860, 50}, {0, -600});
  for (int k = 0; k < 3; ++k) {
    TournamentPremiumTopRankEleman place;
    place.root = ui::CreateUiObject(view->panel, "TopRank" + std::to_string(k + 1), {280, 150});
    // The first place in the middle, the second to its right, the third to its left.
    const float x = k == 0 ? 0.0f : (k == 1 ? 300.0f : -300.0f);
    ui::OffsetFromParent(place.root, {x, -470});
    place.avatarImage = RoundImage(place.root, "avatarImage", kRow, 64);
    ui::OffsetFromParent(place.avatarImage, {100, 0});
    place.nameText = Label(place.root, "nameText", 28, {190, 50}, {-35, -30});
    // Not made with Label, which sets plain markup: SetEleman writes a sprite tag into this text,
    // and the tag has to be interpreted.
    place.crownText = ui::CreateText(place.root, "crownText", "", 28, kGold, {190, 50});
    ShowCrownIcons(place.crownText);
    place.crownText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
    ui::OffsetFromParent(place.crownText, {-35, 30});
    view->topRankEleman.push_back(place);
  }
  view->rowsList = ui::CreateScrollView(view->panel, "RankRows", {900, 700}, true, 8);
  ui::OffsetFromParent(view->rowsList, {0, 20});
  // The player's strip is an ordinary row outside the scrolled list. The large index ends up in
  // its button names, apart from those of the pooled rows.
  view->myRank = BuildRow(view->panel, "myRank", 100000);
  view->myRank.inviteButton->gameObject().SetActive(false);
  ui::OffsetFromParent(view->myRank.root, {0, 430});
  // Reads the action at the tap, so the listener added once here follows later fills.
  view->myRank.realRewardButton->onClick.AddListener([view] {
    if (view->myRank.rewardAction) view->myRank.rewardAction();
  });
  view->CollectButton =
      ui::CreateButton(view->panel, "CollectButton", "دریافت جایزه", {400, 110}, kCollect);
  ui::OffsetFromParent(view->CollectButton, {0, 560});
  view->CollectButton->gameObject().SetActive(false);

  view->notReadyPanel = ui::CreateUiObject(frame.card, "notReadyPanel", {900, 900});
  view->notReadyPanelText =
      Label(view->notReadyPanel, "notReadyPanelText", 36, {860, 200}, {0, -100});
  view->notReadyTimerText = Label(view->notReadyPanel, "notReadyTimerText", 30, {860, 50}, {0, 40});
  view->notReadyButton =
      ui::CreateButton(view->notReadyPanel, "NotReadyBtn", "باشه", {360, 110}, kCollect);
  ui::OffsetFromParent(view->notReadyButton, {0, 200});
  view->notReadyButton->onClick.AddListener([view] { view->ClickOnNotReadyBtn(); });
  view->notReadyPanel->SetActive(false);
  return view;
}

TournamentPremiumRewardInfo* BuildTournamentPremiumRewardInfo(engine::Scene& scene,
                                                              engine::GameObject* panels) {
  auto* info =
      scene
          .CreateGameObject("TournamentPremiumRewardInfo", panels ? &panels->transform() : nullptr)
          ->AddComponent<TournamentPremiumRewardInfo>();
  info->PanelId = "TournamentPremiumRewardInfo";
  PanelFrame frame = BuildPanelFrame(*info, {760, 600});
  info->rewardName = Label(frame.card, "rewardName", 40, {700, 120}, {0, -40});
  ui::Button* close = ui::CreateButton(frame.card, "ButtonClose", "×", {90, 90});
  ui::OffsetFromParent(close, {320, -250});
  close->onClick.AddListener([info] {
    if (info->IsShown()) info->ClosePanel();
  });
  return info;
}

// Needs the view to be built already, since it hooks onto its info button. With a null view the
// page is still built, but nothing here opens it.
TournamentPremiumInfo* BuildTournamentPremiumInfo(engine::Scene& scene, engine::GameObject* panels,
                                                  TournamentPremiumView* view) {
  auto* info =
      scene.CreateGameObject("TournamentPremiumInfo", panels ? &panels->transform() : nullptr)
          ->AddComponent<TournamentPremiumInfo>();
  info->PanelId = "TournamentPremiumInfo";
  PanelFrame frame = BuildPanelFrame(*info, {860, 900});
  Label(frame.card, "Title", 44, {780, 80}, {0, -360})->SetText("مسابقه جایزه نقدی");
  info->infoText =
      ui::CreateText(frame.card, "infoText", "", 32, ui::WidgetColors::kText, {780, 520});
  info->infoText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  // The first piece is a std::string because two string literals cannot be joined with +.
  info->infoText->SetText(std::string("با هر خرید از فروشگاه تاج بگیر.\n") +
                          "هر صندوق همیاری هم تاج دارد.\n" + "هر چه تاج بیشتر، رتبه بالاتر.\n" +
                          "سه نفر اول جایزه نقدی می‌برند.");
  ui::OffsetFromParent(info->infoText, {0, -20});
  ui::Button* close = ui::CreateButton(frame.card, "ButtonClose", "×", {90, 90});
  ui::OffsetFromParent(close, {370, -400});
  close->onClick.AddListener([info] {
    if (info->IsShown()) info->ClosePanel();
  });
  if (view && view->infoButton)
    view->infoButton->onClick.AddListener([info] {
      if (!info->IsShown()) info->OpenPanel();
    });
  return info;
}

}  // namespace game

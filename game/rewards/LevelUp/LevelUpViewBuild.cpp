// The widgets of the level-up scene's view, built in code.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/rewards/LevelUp/LevelUpItemArtPanel.h"
#include "game/rewards/LevelUp/LevelUpViewPanel.h"
#include "game/rewards/LevelUp/LevelUpXpBarItems.h"
#include "game/rewards/LevelUp/ResponsiveUI.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

namespace ui = engine::ui;

namespace {

constexpr engine::Color kPage{21, 32, 66, 255};
constexpr engine::Color kHeader{13, 20, 45, 255};
constexpr engine::Color kGold{255, 202, 40, 255};
constexpr engine::Color kCurtain{136, 14, 79, 255};
// An alpha of 170 out of 255 is about two thirds opaque, so the column stays faintly visible
// behind the detail view.
constexpr engine::Color kDim{0, 0, 0, 170};
constexpr engine::Color kClose{198, 40, 40, 255};
constexpr engine::Color kClaim{46, 125, 50, 255};
// Used both for the header's own height and for the inset at the top of the column, which keeps
// the two from overlapping.
constexpr float kHeaderHeight = 260;
constexpr float kBarX = 100;

ui::RectTransform* Rect(engine::GameObject* object) {
  return object->GetComponent<ui::RectTransform>();
}

// For widgets and other components. A GameObject pointer matches both overloads equally well, and
// the language then prefers the plain function above. The `template` keyword is needed because the
// type of `widget` depends on W.
template <typename W>
ui::RectTransform* Rect(W* widget) {
  return widget->template GetComponent<ui::RectTransform>();
}

void Centre(ui::Text* text) {
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
}

// For texts that must stay on one line: the text is fitted to the box, with kMinTextSize as the
// limit. A text that may wrap has to be made with CreateText directly, as the detail view's
// description is. `at` is the offset from the parent.
ui::Text* Label(engine::GameObject* parent, const char* name, const std::string& text, int size,
                engine::Color color, engine::Vector2 box, engine::Vector2 at) {
  ui::Text* label =
      ui::FitOnOneLine(ui::CreateText(parent, name, text, size, color, box), kMinTextSize);
  ui::OffsetFromParent(label, at);
  Centre(label);
  return label;
}

// Builds the scrolling column with one bar and one card per slot. Entry i of levelUpXpBarItems and
// entry i of artPanelitemsInScroll belong to the same level, so both loops must run over the same
// range in the same order. With zero slots the column is empty but still valid.
void BuildColumn(LevelUpViewPanel& view, engine::GameObject* page, int levelSlots) {
  engine::GameObject* scrollObject = ui::CreateUiObject(page, "ScrollPanel", {0, 0});
  Rect(scrollObject)->Stretch(0, kHeaderHeight, 0, 0);
  auto* scroll = scrollObject->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  engine::GameObject* viewport = ui::CreateUiObject(scrollObject, "Viewport", {0, 0});
  Rect(viewport)->Stretch();
  viewport->AddComponent<ui::RectMask>();
  // Catches the drags that miss every card.
  ui::Image* catcher = ui::CreateImage(viewport, "DragArea", {0, 0, 0, 1}, {0, 0});
  // The area's colour has an alpha of 1 in 255, so it covers the whole viewport without being
  // noticed.
  Rect(catcher)->Stretch();
  engine::GameObject* content = ui::CreateUiObject(viewport, "Content", {0, 0});
  ui::RectTransform* contentRect = Rect(content);
  // The column grows upwards from the viewport's bottom.
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->pivot = {0.5f, 1};
  // A width of 0 on stretched anchors means exactly as wide as the viewport. The height set here
  // is just the fixed extra and doesn't count the slots; cards and bars are placed by their
  // distance from the bottom edge, so a later change of this height doesn't move them away from
  // it.
  contentRect->sizeDelta = {0, LevelUpViewPanel::kContentExtraHeight};
  scroll->viewport = Rect(viewport);
  scroll->content = contentRect;
  view.scrollPanel = scroll;
  view.scrollContent = contentRect;

  for (int i = 0; i < levelSlots; ++i) {
    const float height =
        LevelUpViewPanel::kFirstCardHeight + float(i) * LevelUpViewPanel::kCardPitch;
    LevelUpXpBarItems* bar = BuildLevelUpXpBar(content, i);
    ui::RectTransform* barRect = Rect(&bar->gameObject());
    barRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Up is negative y, hence the minus sign. Taking off half a pitch puts bar i midway between
    // card i - 1 and card i: bar 1 stands at the first card's height plus half a pitch. Bar 0 lies
    // half a pitch below the first card.
    barRect->anchoredPosition = {kBarX, -(height - LevelUpViewPanel::kCardPitch / 2)};
    view.levelUpXpBarItems.push_back(bar);
  }
  for (int i = 0; i < levelSlots; ++i) {
    LevelUpItemArtPanel* card = BuildLevelUpItemArtPanel(content, "LevelCard" + std::to_string(i));
    ui::RectTransform* cardRect = Rect(&card->gameObject());
    cardRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot on the left edge, kLeftCardX and kRightCardX are the positions of the card's
    // left side and not of its middle.
    cardRect->pivot = {0, 0.5f};
    const float height =
        LevelUpViewPanel::kFirstCardHeight + float(i) * LevelUpViewPanel::kCardPitch;
    // Even levels go left and odd ones right: card 0 at x -300, card 1 at 75 and one pitch higher,
    // card 2 at -300 again.
    cardRect->anchoredPosition = {
        i % 2 == 0 ? LevelUpItemArtPanel::kLeftCardX : LevelUpItemArtPanel::kRightCardX, -height};
    view.artPanelitemsInScroll.push_back(card);
  }

  // The curtain hangs from the column's top, over the levels still to come.
  engine::GameObject* curtainObject = ui::CreateUiObject(content, "CurtainSkeleton", {1080, 440});
  ui::RectTransform* curtainRect = Rect(curtainObject);
  curtainRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  // Anchor and pivot both sit at the content's top edge, so the curtain follows that edge when the
  // content's height changes.
  curtainRect->pivot = {0.5f, 0};
  auto* curtain = curtainObject->AddComponent<engine::anim::SkeletonAnimation>();
  curtain->SetSkeleton("LevelUpCurtain");
  curtain->color = kCurtain;
  // The curtain lies over the column, so it must let taps and drags through to what is under it.
  curtain->raycastTarget = false;
  Label(curtainObject, "CurtainText", "سطح‌های بعدی به زودی", 48, kGold,
        {900, 80}, {0, 60});
  curtainObject->SetActive(false);
  view.CurtainSkeleton = curtain;
}

// Builds the view that shows one level enlarged, with its texts and its close and claim buttons.
// Apart from the dim, everything hangs from one holder, so moving or scaling the holder carries
// the whole group along. The objects the view has to switch or fill later are stored in its fields
// as they are made.
void BuildDetailView(LevelUpViewPanel& view, engine::GameObject* page) {
  ui::Image* dim = ui::CreateImage(page, "PanelShowItem", kDim, {0, 0});
  Rect(dim)->Stretch();
  view.panelShowItem = &dim->gameObject();
  view.panelShowItemAnimator = view.panelShowItem->AddComponent<engine::anim::Animator>();
  view.panelShowItemAnimator->SetController("LevelUpDetail");

  engine::GameObject* holder =
      ui::CreateUiObject(view.panelShowItem, "ReponsiveParent", {1000, 1500});
  view.reponsiveParent = Rect(holder);
  view.reponsiveParent->anchoredPosition = {0, 40};
  ui::Image* back = ui::CreatePanel(holder, "GhabZirShowItemPanel", {960, 1360}, kPanelCard, 40);
  view.ghabZirShowItemPanel = back;

  engine::GameObject* cardHolder = ui::CreateUiObject(holder, "FisrtItemInPanel", {420, 320});
  ui::OffsetFromParent(cardHolder, {0, -360});
  // The scale is set on the holder, which leaves the card's own scale alone. The 420 by 320 box
  // appears as 588 by 448, so around its centre at -360 it reaches from -584 to -136 and stays
  // inside the back panel, whose top is at -680.
  cardHolder->transform().localScale = {1.4f, 1.4f, 1};
  view.fisrtItemInPanel = cardHolder;
  view.artItemInPanelShowIte = BuildLevelUpItemArtPanel(cardHolder, "ArtItemInPanelShowItem");

  view.showItemIconGhab = ui::CreatePanel(holder, "ShowItemIconGhab", {130, 130}, kGold, 65);
  ui::OffsetFromParent(view.showItemIconGhab, {-300, 40});
  // The description's icon stands at the right of its text, where the
  // right-to-left lines begin, clear of their first words.
  view.showItemIconDiscription =
      ui::CreatePanel(holder, "ShowItemIconDiscription", {90, 90}, kGold, 45);
  ui::OffsetFromParent(view.showItemIconDiscription, {385, 230});
  // Uses the same controller as the whole detail view but is a separate animator on the icon, so
  // the icon can play a clip on its own.
  view.iconAnimator = view.showItemIconGhab->gameObject().AddComponent<engine::anim::Animator>();
  view.iconAnimator->SetController("LevelUpDetail");

  // The object is kept instead of the text, because its wording is fixed here and what remains is
  // to show or hide it.
  view.newUpgrageObject =
      &Label(holder, "NewUpgrageObject", "جدید!", 52, kGold, {400, 80}, {0, -70})->gameObject();
  view.increseSomethingObject =
      &Label(holder, "IncreseSomethingObject", "+", 64, kGold, {80, 80}, {120, 40})->gameObject();
  view.ShowItemAddingAmount =
      Label(holder, "ShowItemAddingAmount", "", 64, kGold, {240, 80}, {0, 40});
  view.ShowItemDescription =
      ui::CreateText(holder, "ShowItemDescription", "", 38, engine::Color::White(), {720, 220});
  // Shifted left to make room for the icon: the 720-wide box reaches from -410 to 310, and the
  // 90-wide icon centred at 385 begins at 340, which leaves a gap of 30.
  ui::OffsetFromParent(view.ShowItemDescription, {-50, 230});
  Centre(view.ShowItemDescription);
  // Caption and value share this parent so that they can be shown or hidden together. The caption
  // stands to the right of the value because the line reads from right to left.
  engine::GameObject* current = ui::CreateUiObject(holder, "ShowItemValueCurrentParent", {600, 80});
  ui::OffsetFromParent(current, {0, 400});
  view.ShowItemValueCurrentParent = current;
  Label(current, "CurrentCaption", "الان:", 36, engine::Color::White(), {200, 60}, {120, 0});
  view.ShowItemValueCurrent =
      Label(current, "ShowItemValueCurrent", "", 40, kGold, {260, 60}, {-100, 0});

  ui::Button* close =
      ui::CreateButton(holder, "closePanelShowItemButton", "بستن", {300, 110}, kClose);
  ui::OffsetFromParent(close, {0, 560});
  // Capturing the reference parameter binds to the view itself and not to this function's frame,
  // so the listener stays valid after the return for as long as the view lives. The same goes for
  // the claim button.
  close->onClick.AddListener([&view] { view.ClosePanelShowItem(); });
  view.closePanelShowItemButton = close;
  view.closeButtonShowItem = &close->gameObject();

  ui::Button* claim =
      ui::CreateButton(holder, "ClaimButtonShowItemButton", "دریافت", {420, 130}, kClaim);
  // The same place as the close button, so the two cover each other if both are active. The claim
  // button starts switched off, which leaves the close button as the one shown at first.
  ui::OffsetFromParent(claim, {0, 560});
  claim->onClick.AddListener([&view] { view.ClaimLevelUpButton(); });
  view.ClaimButtonShowItemButton = claim;
  view.ClaimButtonShowItem = &claim->gameObject();
  view.ClaimButtonShowItemAnimator =
      view.ClaimButtonShowItem->AddComponent<engine::anim::Animator>();
  view.ClaimButtonShowItemAnimator->SetController("LevelUpClaim");
  view.ClaimButtonShowItem->SetActive(false);
  view.panelShowItem->SetActive(false);
}

}  // namespace

// Puts the page together from back to front: background, column, header, detail view. The view
// component is added before these parts because the builders write the widgets they make straight
// into its fields.
LevelUpViewPanel* BuildLevelUpViewPanel(engine::GameObject* parent, int levelSlots) {
  engine::GameObject* page = ui::CreateUiObject(parent, "LevelUpViewPanel", {0, 0});
  Rect(page)->Stretch();
  auto* view = page->AddComponent<LevelUpViewPanel>();
  ui::Image* background = ui::CreateImage(page, "Background", kPage, {0, 0});
  Rect(background)->Stretch();

  BuildColumn(*view, page, levelSlots);

  ui::Image* header = ui::CreateImage(page, "Header", kHeader, {1080, kHeaderHeight});
  Rect(header)->SetAnchors({0.5f, 0}, {0.5f, 0});
  Rect(header)->pivot = {0.5f, 0};
  // Offsets count from the middle of the 260-high header. The title's box covers y -100 to -20 and
  // the number's box below covers -5 to 85, so the two don't touch.
  Label(&header->gameObject(), "Title", "ارزش خالص", 52, engine::Color::White(), {600, 80},
        {0, -60});
  view->showXpNumberInScrollText =
      Label(&header->gameObject(), "ShowXpNumberInScrollText", "0", 64, kGold, {500, 90}, {0, 40});
  view->closeLevelUp =
      ui::CreateButton(&header->gameObject(), "closeLevelUp", "بستن", {220, 110}, kClose);
  ui::OffsetFromParent(view->closeLevelUp, {-400, 0});
  // The stars that fly while the level-up bar fills.
  engine::GameObject* particles =
      ui::CreateUiObject(&header->gameObject(), "XpParticles", {1080, kHeaderHeight});
  for (int i = 0; i < 5; ++i) {
    ui::Image* star = ui::CreatePanel(particles, "XpStar", {44, 44}, kGold, 15);
    star->raycastTarget = false;
    SetSpriteKey(star, "hud/star");
    // Gives x values of -240, -120, 0, 120 and 240, with y alternating between 100 and 80: a
    // shallow zigzag just above the header's lower edge at 130.
    ui::OffsetFromParent(star, {-240.0f + 120.0f * float(i), 100.0f - 20.0f * float(i % 2)});
  }
  particles->SetActive(false);
  view->xpParticles = particles;

  BuildDetailView(*view, page);

  // Has to come after BuildDetailView, which creates fisrtItemInPanel and reponsiveParent; before
  // that both are null, and Rect would dereference a null pointer.
  auto* responsive = page->AddComponent<ResponsiveUI>();
  responsive->fullPageRect = Rect(page);
  responsive->panelTablos = Rect(view->fisrtItemInPanel);
  responsive->setPanelRect = {view->reponsiveParent};
  view->reponsive = responsive;
  view->albumPacks = {"album/pack_basic", "album/pack_standard", "album/pack_pro",
                      "album/pack_golden"};
  return view;
}

}  // namespace game

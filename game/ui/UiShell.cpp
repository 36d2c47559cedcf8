/*
 * Creates the shell's objects in the scene and hands them to the gameplay hub. BuildUiShell makes
 * the panel queue and the root first, then puts the notice and the waiting panel under one
 * "Panels" object, which is also the loader's parent for panels. The returned parts are plain
 * pointers; the hub owns the queue.
 */
#include "game/ui/UiShell.h"

#include <memory>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Notice/WaitingPanelController.h"
#include "game/ui/Notice/WaitingPanelView.h"
#include "game/ui/Panels/PanelLoadManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Panels/PanelManager.h"
#include "game/ui/Timer/TimerManager.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

constexpr Color kGreen{46, 125, 50, 255};
constexpr Color kCloseMark{198, 40, 40, 255};

// The widget's object must already have a RectTransform, as the result of GetComponent is used
// unchecked.
void PlaceAt(engine::Component* widget, Vector2 offsetFromCentre) {
  widget->GetComponent<ui::RectTransform>()->anchoredPosition = offsetFromCentre;
}

// `size` is both the starting size and the upper limit of the best fit, with 24 as the lower
// limit, so a value below 24 would turn the range around. The sizes used here run from 40 to 64.
ui::Text* CentredText(engine::GameObject* parent, const char* name, const std::string& value,
                      int size, Vector2 box) {
  ui::Text* text = ui::CreateText(parent, name, value, size, ui::WidgetColors::kText, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  text->style.edit().bestFit = true;
  text->style.edit().minSize = 24;
  text->style.edit().maxSize = size;
  return text;
}

NoticeManager* BuildNotice(engine::Scene& scene, engine::GameObject* parent) {
  constexpr Vector2 kCard{900, 640};
  auto* notice =
      scene.CreateGameObject("NoticeManager", &parent->transform())->AddComponent<NoticeManager>();
  notice->PanelId = "Notice";
  notice->PriorityLevel = PanelPriority::Urgent;
  PanelFrame frame = BuildPanelFrame(*notice, kCard);

  notice->DescriptionText = CentredText(frame.card, "DescriptionText", "", 46, {800, 330});
  PlaceAt(notice->DescriptionText, {0, -60});

  // The action button: its colour looks under the caption.
  constexpr Vector2 kButton{420, 130};
  engine::GameObject* ok = ui::CreateUiObject(frame.card, "ButtonOk", kButton);
  PlaceAt(ok->GetComponent<ui::RectTransform>(), {0, 210});
  // This transparent image covers the whole button and takes the clicks, since the green look and
  // the caption have raycastTarget off. The button therefore has a hit area even while the green
  // is inactive.
  auto* hit = ok->AddComponent<ui::Image>();
  hit->color = Color::Transparent();
  notice->ButtonOk = ok->AddComponent<ui::Button>();
  ui::Image* green = ui::CreatePanel(ok, "Green", kButton, kGreen, 40);
  green->raycastTarget = false;
  // The look starts inactive and is handed to the notice through ButtonColor.
  green->gameObject().SetActive(false);
  notice->ButtonColor = {&green->gameObject()};
  notice->ButtonOk->SetTargetGraphic(green);
  notice->ButtonText = CentredText(ok, "ButtonText", NoticeManager::kOkCaption, 48, kButton);
  notice->ButtonText->raycastTarget = false;

  notice->ButtonClose = ui::CreateButton(frame.card, "ButtonClose", "×", {96, 96}, kCloseMark);
  // Offsets count from the card's centre: for the 900 by 640 card this gives (-380, -250), which
  // is 70 units inside two of its edges.
  PlaceAt(notice->ButtonClose, {-kCard.x / 2 + 70, -kCard.y / 2 + 70});
  return notice;
}

WaitingPanelView* BuildWaitingPanel(engine::Scene& scene, engine::GameObject* parent) {
  auto* view = scene.CreateGameObject("WaitingPanelView", &parent->transform())
                   ->AddComponent<WaitingPanelView>();
  view->PanelId = "Waiting";
  PanelFrame frame = BuildPanelFrame(*view, {640, 300});
  ui::Text* dots = CentredText(frame.card, "Dots", "• • •", 64, {400, 90});
  PlaceAt(dots, {0, -60});
  view->descriptionText = CentredText(frame.card, "descriptionText", "", 40, {580, 110});
  PlaceAt(view->descriptionText, {0, 60});
  // The text starts empty, so its object starts inactive and a fresh panel shows just the dots.
  view->descriptionText->gameObject().SetActive(false);
  return view;
}

}  // namespace

UiShellParts BuildUiShell(engine::Scene& scene, GameManager& hub) {
  UiShellParts parts;
  // The lambda reads sceneController at each call, so the hub may set it after this point. It
  // holds the hub by reference, which therefore has to outlive the queue.
  auto queue = std::make_unique<PanelManager>([&hub] { return hub.sceneController; });
  // The raw pointer is taken before the move below, which leaves `queue` null.
  parts.panelManager = queue.get();
  hub.panelManager = std::move(queue);

  engine::GameObject* root = scene.CreateGameObject("UiShell");
  parts.timerManager = root->AddComponent<TimerManager>();
  engine::GameObject* panels = scene.CreateGameObject("Panels", &root->transform());
  parts.panelLoadManager = panels->AddComponent<PanelLoadManager>();
  parts.panelLoadManager->panelParentTransform = panels;

  parts.noticeManager = BuildNotice(scene, panels);
  parts.waitingPanelView = BuildWaitingPanel(scene, panels);
  parts.waitingPanel = root->AddComponent<WaitingPanelController>();
  // The controller sits on the root and the view under "Panels", so the link between them is set
  // by hand.
  parts.waitingPanel->_view = parts.waitingPanelView;

  hub.panelLoadManager = parts.panelLoadManager;
  hub.timerManager = parts.timerManager;
  hub.waitingPanel = parts.waitingPanel;
  return parts;
}

}  // namespace game

/*
 * Builds the sign-up panel in code and hands its widgets to a SignUpView through the view's
 * pointers. Two pages, one for the phone number and one for the code, share the same place on one
 * card, and only the first starts active. The text boxes for errors, timer and number start empty
 * for the view to fill.
 */
#include "game/backend/Server/SignUp/SignUpPanelBuild.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/backend/Server/SignUp/SignUpView.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

constexpr Color kGreen{46, 125, 50, 255};
constexpr Color kGrey{84, 110, 122, 255};
constexpr Color kError{239, 83, 80, 255};

ui::Text* Label(engine::GameObject* parent, const char* name, const std::string& text, int size,
                Vector2 box, Vector2 at, Color color = ui::WidgetColors::kText) {
  return PlacedLabel(parent, name, text, size, box, at, color);
}

ui::Button* Button(engine::GameObject* parent, const char* name, const char* text, Vector2 at,
                   Color color = kGreen) {
  return PlacedButton(parent, name, text, {380, 110}, at, color);
}

// Both pages get the same size and position, so switching between them is a matter of which one is
// active.
engine::GameObject* Page(engine::GameObject* card, const char* name) {
  engine::GameObject* page = ui::CreateUiObject(card, name, {900, 700});
  PlaceAbove(page, {0, 0});
  return page;
}

}  // namespace

SignUpView* BuildSignUpPanel(engine::Scene& scene, engine::GameObject* panels) {
  // Without a panels object the view is created with no parent.
  auto* view = scene.CreateGameObject("SignUpView", panels ? &panels->transform() : nullptr)
                   ->AddComponent<SignUpView>();
  view->PanelId = "SignUp";
  // The frame comes first, since its card is the parent of both pages and of the close button.
  PanelFrame frame = BuildPanelFrame(*view, {920, 900});

  view->phoneNumberPanel = Page(frame.card, "PhoneNumberPanel");
  Label(view->phoneNumberPanel, "Title", "ثبت شماره موبایل", 46, {820, 80}, {0, 280});
  Label(view->phoneNumberPanel, "Hint", "شماره موبایلت رو وارد کن تا کد تایید برات بفرستیم", 30,
        {820, 70}, {0, 190});
  view->phoneNumberInput =
      ui::CreateInputField(view->phoneNumberPanel, "SignUpPhoneInput", "09xxxxxxxxx", {640, 110});
  view->phoneNumberInput->contentType = ui::InputField::ContentType::IntegerNumber;
  // The limit comes from the view's own constant, so the field and the view agree on the length of
  // a number.
  view->phoneNumberInput->characterLimit = SignUpView::kPhoneLength;
  PlaceAbove(view->phoneNumberInput, {0, 60});
  view->errorTextPhonePanel =
      Label(view->phoneNumberPanel, "ErrorText", "", 30, {820, 60}, {0, -40}, kError);
  // Hidden until there is an error to show; the code page's error label starts the same way.
  view->errorTextPhonePanel->gameObject().SetActive(false);
  view->sendButton = Button(view->phoneNumberPanel, "SignUpSendBtn", "ارسال کد", {0, -160});

  view->verifyCodePanel = Page(frame.card, "VerifyCodePanel");
  view->codeSendToNumberText =
      Label(view->verifyCodePanel, "CodeSentText", "", 30, {820, 110}, {0, 250});
  // This line includes the phone number and may run long, so it wraps inside a box of 110 instead
  // of the 60 used for the one-line labels.
  view->codeSendToNumberText->style.edit().wrap = true;
  view->verifyCodeInput =
      ui::CreateInputField(view->verifyCodePanel, "SignUpCodeInput", "کد چهار رقمی", {420, 110});
  view->verifyCodeInput->contentType = ui::InputField::ContentType::IntegerNumber;
  view->verifyCodeInput->characterLimit = SignUpView::kCodeLength;
  PlaceAbove(view->verifyCodeInput, {0, 100});
  // Has the same object name as the label on the number page, but another parent; the view tells
  // them apart by pointer.
  view->errorTextverify =
      Label(view->verifyCodePanel, "ErrorText", "", 30, {820, 60}, {0, 0}, kError);
  view->errorTextverify->gameObject().SetActive(false);
  view->timerText = Label(view->verifyCodePanel, "TimerText", "", 30, {820, 60}, {0, -70});
  view->confirmButton = Button(view->verifyCodePanel, "SignUpConfirmBtn", "تایید", {0, -170});
  // Sits 130 below the confirm button; with buttons 110 high that leaves a gap of 20.
  view->resendButton =
      Button(view->verifyCodePanel, "SignUpResendBtn", "ارسال دوباره", {0, -300}, kGrey);
  // Switched off once its widgets are built, leaving the number page as the one shown first.
  view->verifyCodePanel->SetActive(false);

  // Placed on the card rather than on a page, so it stays visible whichever page is active.
  view->CloseBtn = Button(frame.card, "SignUpCloseBtn", "بستن", {0, -390}, kGrey);
  // A click on the background closes the panel, replacing whatever the button did before.
  view->BlackBgButton->onClick.ReplaceListeners([view] { view->ClosePanel(); });
  return view;
}

}  // namespace game

/*
 * Keeps a validated line of text and mirrors it into the text, placeholder and caret graphics.
 * Focus normally goes through the event system's selection, whose select and deselect callbacks
 * start and end the edit; without an event system those callbacks are called directly. Typed text
 * and Backspace both pass through SetText, so each edit is filtered again and listeners hear only
 * real changes. Update blinks and places the caret while focused.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Persian (U+06F0..9) and Arabic-Indic (U+0660..9) digits as ASCII digits.
char32_t ToAsciiDigit(char32_t c) {
  if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);
  if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);
  return c;
}

}  // namespace

std::string InputField::Validate(std::string_view input) const {
  std::u32string out;
  for (char32_t c : text::DecodeUtf8(input)) {
    if (c < 0x20 || c == 0x7F) continue;  // one line, no control characters
    if (contentType == ContentType::IntegerNumber) {
      c = ToAsciiDigit(c);
      if (c < U'0' || c > U'9') continue;
    }
    // Checked after filtering, so dropped characters don't use up the limit: digits-only with
    // limit 3 turns "a12b34" into "123".
    if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
    out.push_back(c);
  }
  return text::EncodeUtf8(out);
}

void InputField::SetText(std::string_view value) {
  // A copy is needed because the next call overwrites text_. Comparing validated results means
  // input that is filtered out entirely raises no event.
  std::string before = text_;
  SetTextWithoutNotify(value);
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
  text_ = Validate(value);
  Refresh();
}

void InputField::Refresh() {
  if (textComponent) textComponent->SetText(text_);
  if (placeholder) placeholder->SetEnabled(text_.empty());
  // Only hides the caret; showing it is left to Update, which knows the blink phase.
  if (caret && !focused_) caret->SetEnabled(false);
}

void InputField::ActivateInputField() {
  if (EventSystem* events = engine().events()) {
    events->SetSelected(&gameObject());
  } else {
    OnSelect();
  }
}

void InputField::DeactivateInputField() {
  EventSystem* events = engine().events();
  if (events && events->selected() == &gameObject()) {
    events->SetSelected(nullptr);
  } else if (focused_) {
    // Reached when the field is focused without being the selected object, as happens without an
    // event system.
    OnDeselect();
  }
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsInteractable() && !focused_) ActivateInputField();
}

void InputField::OnSelect() {
  // A field that can't be interacted with stays unfocused even when selected, so OnTextInput and
  // OnKey ignore input.
  if (!IsInteractable()) return;
  focused_ = true;
  focusTime_ = engine().clock().unscaledTime();
}

void InputField::OnDeselect() {
  if (focused_) EndEdit();
}

void InputField::EndEdit() {
  // Cleared before the listeners run, so a listener that deactivates the field doesn't end the
  // same edit twice.
  focused_ = false;
  if (caret) caret->SetEnabled(false);
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || !IsInteractable()) return;
  SetText(text_ + utf8);
}

void InputField::OnKey(const std::string& key) {
  if (!focused_) return;
  if (key == "Backspace") {
    // Decoding first removes one whole code point, not one byte of a multi-byte character.
    std::u32string chars = text::DecodeUtf8(text_);
    if (!chars.empty()) {
      chars.pop_back();
      SetText(text::EncodeUtf8(chars));
    }
  } else if (key == "Return" || key == "Enter" || key == "Escape" || key == "Keypad Enter") {
    DeactivateInputField();
  }
}

void InputField::Update() {
  if (!caret) return;
  if (!focused_) return;
  // Blink: half a second on, half off, starting on.
  const double since = engine().clock().unscaledTime() - focusTime_;
  // At 1.3 s since focus the remainder is 0.3, so the caret shows; at 1.7 s it is 0.7, so it
  // hides.
  caret->SetEnabled(std::fmod(since, 1.0) < 0.5);
  PlaceCaret();
}

void InputField::PlaceCaret() {
  RectTransform* rt = caret->rectTransform();
  if (!rt || !textComponent) return;
  // The caret is anchored to the left edge of the text's rectangle; it stands
  // at the end of the text: the left edge of a right-to-left line, the right
  // edge of a left-to-right one, or the aligned edge when empty.
  const bool rtl = textComponent->style->direction != text::BaseDirection::LeftToRight;
  float x = 0;
  const text::TextLayout* layout = text_.empty() ? nullptr : textComponent->lastLayout();
  if (layout && !layout->lines.empty()) {
    const text::TextLine& line = layout->lines.back();
    // The 4 units keep the caret off the glyphs: a left-to-right line at x 10, 80 wide, puts it at
    // 94.
    x = rtl ? line.x - 4 : line.x + line.width + 4;
  } else if (RectTransform* textRect = textComponent->rectTransform()) {
    const float w = textRect->rect().w;
    switch (textComponent->style->horizontalAlign) {
      case text::HorizontalAlign::Left:
        x = 4;
        break;
      case text::HorizontalAlign::Center:
        x = w / 2;
        break;
      case text::HorizontalAlign::Right:
        x = w - 4;
        break;
    }
  }
  rt->anchoredPosition.edit().x = x;
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (!focused_) return;
  // A disabled component gets no deselect from the event system: end here.
  EventSystem* events = engine().events();
  if (events && events->selected() == &gameObject()) events->SetSelected(nullptr);
  // Tested again because clearing the selection may already have ended the edit through
  // OnDeselect; onEndEdit must fire once.
  if (focused_) EndEdit();
}

}  // namespace engine::ui

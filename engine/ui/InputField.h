#pragma once
// A one-line text entry. Pressing it selects it (keyboard focus through the
// event system); typed text arrives from the platform's text input, Backspace
// deletes, Return or Escape or pressing elsewhere ends the edit.
//
//   auto* field = ui::CreateInputField(parent, "Phone", "شماره موبایل");
//   field->contentType = ui::InputField::ContentType::IntegerNumber;  // digits only
//   field->characterLimit = 11;
//   field->onValueChanged.AddListener([](const std::string& s) { ... });
//   field->onEndEdit.AddListener([](const std::string& s) { ... });
//
// Digits-only accepts 0-9 and turns Persian and Arabic-Indic digits typed on
// a Persian keyboard into 0-9. The limit counts characters, not bytes.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public ITextInputHandler {
 public:
  enum class ContentType { Standard, IntegerNumber };

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit
  Text* textComponent = nullptr;
  Graphic* placeholder = nullptr;  // shown while the text is empty
  Graphic* caret = nullptr;        // blinks while focused
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // The text as it passes the content type and limit; notifies when changed.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& event) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnKey(const std::string& key) override;
  void Awake() override { Refresh(); }
  void Update() override;
  void OnDisable() override;

 private:
  std::string Validate(std::string_view text) const;
  void Refresh();
  void EndEdit();
  void PlaceCaret();

  std::string text_;
  bool focused_ = false;
  double focusTime_ = 0;
};

}  // namespace engine::ui

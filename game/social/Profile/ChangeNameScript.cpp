/*
 * Edits the player's name: opening loads the stored name into the input, and SaveName writes it
 * back, reports it through onNameSaved and closes whether or not it saved.
 */
#include "game/social/Profile/ChangeNameScript.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {
namespace {

// An empty text counts as blank too, since the search finds nothing in it.
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

void ChangeNameScript::Start() {
  BasePanel::Start();
  auto previous = OnOpen;
  OnOpen = [this, previous] {
    if (previous) previous();
    // Refilled on opening, so an abandoned edit does not come back; the quiet setter raises no
    // change event.
    if (DataManager* data = DataManager::Instance(); data && inputField)
      inputField->SetTextWithoutNotify(data->GetUserName());
  };
  if (saveBtn) saveBtn->onClick.AddListener([this] { SaveName(); });
  if (closeBtn) closeBtn->onClick.AddListener([this] { ClosePanel(); });
}

void ChangeNameScript::SaveName() {
  DataManager* data = DataManager::Instance();
  // The name is stored untrimmed: " Sara " keeps both spaces.
  const std::string name = inputField ? inputField->text() : std::string();
  if (data != nullptr && !Blank(name)) {
    data->SetUserName(name);
    if (onNameSaved) onNameSaved(name);
  } else {
    engine::Log::Info("Profile: a blank name is not saved");
  }
  ClosePanel();
}

}  // namespace game

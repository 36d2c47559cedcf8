/*
 * Lays out the profile panel and the three panels it opens, and links them through pointers on the
 * returned script. BuildProfilePanel makes the profile first, then the name, upload and
 * gallery-path panels under the same parent, and hands the upload panel a pointer back to the
 * profile. Only the dark background buttons get their click handlers here; the other buttons are
 * stored in fields, and the Start of their panel binds them, so the fields must be filled before
 * Start runs. Positions are offsets from the middle of the card, x to the right and y upward.
 */
#include "game/social/Profile/ProfilePanelBuild.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/social/Profile/AvatarModel.h"
#include "game/social/Profile/ChangeNameScript.h"
#include "game/social/Profile/GalleryPathPanel.h"
#include "game/social/Profile/ProfilePanelScript.h"
#include "game/social/Profile/UploadPictureScript.h"
#include "game/ui/Badges/TournamentPremiumCrownReward.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

constexpr Color kGreen{46, 125, 50, 255};
constexpr Color kGrey{84, 110, 122, 255};
constexpr Color kAvatar{144, 164, 174, 255};
constexpr Color kError{239, 83, 80, 255};
// Six cells of 130 span 780, which fits the 900 wide grid area.
constexpr int kColumns = 6;
constexpr float kCell = 130;

// A null panels object gives the panel no parent. The id is set here, before the caller adds the
// frame and its contents.
template <typename T>
T* Panel(engine::Scene& scene, engine::GameObject* panels, const char* name, const char* id) {
  auto* panel =
      scene.CreateGameObject(name, panels ? &panels->transform() : nullptr)->AddComponent<T>();
  panel->PanelId = id;
  return panel;
}

ui::Text* Label(engine::GameObject* parent, const char* name, const std::string& text, int size,
                Vector2 box, Vector2 at, Color color = ui::WidgetColors::kText) {
  return PlacedLabel(parent, name, text, size, box, at, color);
}

ui::Button* Button(engine::GameObject* parent, const std::string& name, const char* text,
                   Vector2 size, Vector2 at, Color color = kGreen) {
  return PlacedButton(parent, name, text, size, at, color);
}

// A round picture cell with its button.
AvatarModel* Cell(engine::GameObject* parent, const std::string& name, float size, Vector2 at) {
  // The grey button is the rim: at size 120 the picture inside is 108 wide, which leaves a ring of
  // 6 around it.
  ui::Button* button = Button(parent, name, "", {size, size}, at, kGrey);
  button->GetComponent<ui::Image>()->sprite = ui::CircleSprite(96);
  auto* cell = button->gameObject().AddComponent<AvatarModel>();
  cell->AvatarBtn = button;
  cell->AvatarImage =
      ui::CreateImage(&button->gameObject(), "AvatarImage", kAvatar, {size - 12, size - 12});
  cell->AvatarImage->sprite = ui::CircleSprite(96);
  // The picture covers most of the button, so it must let clicks through to the button under it.
  cell->AvatarImage->raycastTarget = false;
  return cell;
}

ChangeNameScript* BuildNamePanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel = Panel<ChangeNameScript>(scene, panels, "ChangeNameScript", "ChangeName");
  PanelFrame frame = BuildPanelFrame(*panel, {900, 600});
  Label(frame.card, "Title", "تغییر نام", 46, {800, 80}, {0, 200});
  panel->inputField = ui::CreateInputField(frame.card, "ChangeNameInput", "نام", {700, 110});
  // The length is limited while typing; SaveName checks only for a blank name.
  panel->inputField->characterLimit = 24;
  PlaceAbove(panel->inputField, {0, 50});
  panel->saveBtn = Button(frame.card, "ChangeNameSaveBtn", "ذخیره", {360, 110}, {180, -150});
  panel->closeBtn =
      Button(frame.card, "ChangeNameCloseBtn", "بستن", {360, 110}, {-180, -150}, kGrey);
  // Replacing the listeners leaves one handler on the background, so a tap there closes the panel
  // once. BuildPanelFrame has to run first, because BlackBgButton is used without a null check.
  panel->BlackBgButton->onClick.ReplaceListeners([panel] { panel->ClosePanel(); });
  return panel;
}

UploadPictureScript* BuildUploadPanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel = Panel<UploadPictureScript>(scene, panels, "UploadPictureScript", "UploadPicture");
  PanelFrame frame = BuildPanelFrame(*panel, {900, 760});
  Label(frame.card, "Title", "عکس دلخواه", 46, {800, 80}, {0, 290});
  ui::Text* hint =
      Label(frame.card, "Hint", "با خرید اجازه، یک عکس از گالری بگذار", 30, {800, 70}, {0, 200});
  hint->style.edit().wrap = true;
  // Empty until the panel's Start writes the price.
  panel->priceTxt = Label(frame.card, "priceTxt", "", 44, {600, 80}, {0, 90});
  // The badge sits to the right of the purchase button, whose edge is at x 210. ShowCrownBadge
  // decides before each opening whether it is visible.
  panel->tournamentPremiumReward = BuildTournamentPremiumCrownReward(frame.card, {300, -90});
  panel->PurchaseBtn = Button(frame.card, "UploadPicturePurchaseBtn", "خرید", {420, 120}, {0, -80});
  panel->closeBtn =
      Button(frame.card, "UploadPictureCloseBtn", "بستن", {420, 110}, {0, -250}, kGrey);
  panel->BlackBgButton->onClick.ReplaceListeners([panel] { panel->ClosePanel(); });
  return panel;
}

GalleryPathPanel* BuildGalleryPathPanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel = Panel<GalleryPathPanel>(scene, panels, "GalleryPathPanel", "GalleryPath");
  // A reward panel may open over it (the crowns of the purchase).
  panel->Behavior = PanelBehavior::StayOpen;
  PanelFrame frame = BuildPanelFrame(*panel, {940, 640});
  Label(frame.card, "Title", "انتخاب عکس", 46, {840, 80}, {0, 220});
  ui::Text* hint = Label(frame.card, "Hint", "مسیر فایل عکس را بنویس یا آن را روی پنجره بینداز", 28,
                         {840, 70}, {0, 140});
  hint->style.edit().wrap = true;
  panel->pathInput =
      ui::CreateInputField(frame.card, "GalleryPathInput", "/path/photo.png", {820, 110});
  PlaceAbove(panel->pathInput, {0, 30});
  panel->errorText = Label(frame.card, "ErrorText", "", 30, {840, 60}, {0, -60}, kError);
  // Hidden until ChoosePath rejects a path; the next opening hides it again.
  panel->errorText->gameObject().SetActive(false);
  panel->okBtn = Button(frame.card, "GalleryPathOkBtn", "انتخاب", {380, 110}, {200, -190});
  panel->cancelBtn =
      Button(frame.card, "GalleryPathCancelBtn", "انصراف", {380, 110}, {-200, -190}, kGrey);
  // The background goes through Cancel, not straight to ClosePanel, so a waiting pick is ended
  // before the panel closes.
  panel->BlackBgButton->onClick.ReplaceListeners([panel] { panel->Cancel(); });
  return panel;
}

}  // namespace

// The number of cells is fixed here by avatarCount. The position of a cell in avatarList is the
// avatar index that ChangeAvatar later receives and SaveChanges stores, so the cells must be added
// in the order of the avatar data.
ProfilePanelScript* BuildProfilePanel(engine::Scene& scene, engine::GameObject* panels,
                                      int avatarCount) {
  auto* panel = Panel<ProfilePanelScript>(scene, panels, "ProfilePanelScript", "Profile");
  // The name, upload and gallery panels open over it.
  panel->Behavior = PanelBehavior::StayOpen;
  PanelFrame frame = BuildPanelFrame(*panel, {1000, 1560});
  Label(frame.card, "Title", "پروفایل", 50, {900, 80}, {0, 700});

  ui::Image* large = ui::CreateImage(frame.card, "userAvatarImage", kAvatar, {260, 260});
  large->sprite = ui::CircleSprite(128);
  // This large picture is only a preview and takes no clicks.
  large->raycastTarget = false;
  PlaceAbove(large, {0, 500});
  panel->userAvatarImage = large;
  panel->txtUserName = Label(frame.card, "txtUserName", "", 44, {560, 70}, {60, 330});
  panel->changeNameBtn =
      Button(frame.card, "ProfileChangeNameBtn", "تغییر نام", {220, 80}, {-360, 330}, kGrey);

  // The grid of avatars, from the right as the game reads; the last gallery
  // photo and the upload button in the row under it.
  panel->avatarParent = ui::CreateUiObject(frame.card, "avatarParent", {900, 600});
  // The grid is centred on this point. Four rows (24 avatars) reach 255 above and below it and
  // stay inside the 600 high area; a fifth row would reach 320 and leave it.
  PlaceAbove(panel->avatarParent, {0, -20});
  // Rounds up, so a partly filled last row counts: 14 avatars give (14 + 5) / 6 = 3 rows. With no
  // avatars it gives 0 and the loop adds nothing.
  const int rows = (avatarCount + kColumns - 1) / kColumns;
  for (int i = 0; i < avatarCount; ++i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    // Centres the grid around its parent. Column 0 is at x 325 and column 5 at -325; with 3 rows
    // the y values are 130, 0 and -130. Avatar 7 is in column 1 of row 1, at (195, 0).
    const Vector2 at{kCell * (kColumns - 1) * 0.5f - kCell * float(column),
                     kCell * (rows - 1) * 0.5f - kCell * float(row)};
    panel->avatarList.push_back(
        Cell(panel->avatarParent, "ProfileAvatar" + std::to_string(i), kCell - 10, at));
  }
  panel->lastChosenPicture = Cell(frame.card, "ProfileLastPictureBtn", 150, {200, -440});
  // Refresh shows this cell only when a saved photo can be loaded.
  panel->lastChosenPicture->gameObject().SetActive(false);
  panel->uploadBtn =
      Button(frame.card, "ProfileUploadBtn", "عکس از گالری", {320, 110}, {-200, -440}, kGrey);
  panel->saveBtn = Button(frame.card, "ProfileSaveBtn", "ذخیره", {400, 120}, {200, -640});
  panel->closeBtn =
      Button(frame.card, "ProfilePanelCloseBtn", "بستن", {400, 120}, {-200, -640}, kGrey);
  panel->BlackBgButton->onClick.ReplaceListeners([panel] { panel->ClosePanel(); });

  panel->changeNamePanel = BuildNamePanel(scene, panels);
  panel->_viewUpload = BuildUploadPanel(scene, panels);
  // The upload panel has no gallery of its own: after a purchase it starts the pick through this
  // pointer, and without it nothing would open.
  panel->_viewUpload->profilePanelScript = panel;
  panel->galleryPathPanel = BuildGalleryPathPanel(scene, panels);
  return panel;
}

}  // namespace game

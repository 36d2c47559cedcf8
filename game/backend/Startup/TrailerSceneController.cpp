/*
 * Runs the trailer scene with two coroutines: one waits out the trailer, the other starts on a
 * skip, and either one asks for the gameplay scene 0.1 s after the splash is shown. SkipVideo
 * stops the first before it starts the second, so one load is asked for. BuildTrailerScene creates
 * the objects and fills in the controller's pointers, which Start and Update then use to play the
 * video and count down.
 */
#include "game/backend/Startup/TrailerSceneController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Panels/PanelLook.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/video/VideoPlayer.h"

namespace game {

void TrailerSceneController::Start() {
  // Seen before it plays: a run that ends during the trailer does not show it again.
  if (prefs) {
    prefs->SetInt(kIsSeenTrailerKey, 1);
    prefs->Save();
  }
  if (videoPlayer) videoPlayer->Play();
  StartCoroutine(videoPlayCoroutine, PlayTrailer());
}

void TrailerSceneController::Update() {
  // Drives the countdown text only; the end of the trailer comes from the Wait in PlayTrailer.
  elapsed_ += engine().clock().deltaTime();
  if (videoPlayer && videoPlayer->IsPlaying()) videoPlayer->Update(engine().clock().deltaTime());
  if (remainingText) {
    // Rounded up: 0.4 s into a 33 s trailer, 32.6 still reads 33. The max holds the text at 0
    // while the splash wait and the load run past the end.
    const int left = std::max(0, static_cast<int>(std::ceil(trailerDuration - elapsed_)));
    remainingText->SetText(std::to_string(left));
  }
}

engine::Routine TrailerSceneController::PlayTrailer() {
  co_await engine::Wait(trailerDuration);
  if (SplashScreen) SplashScreen->SetActive(true);
  co_await engine::Wait(0.1);
  loadedScene_ = GamePlayScene;
  engine::Log::Info("Trailer done: loading ", loadedScene_);
  engine().scenes().LoadSceneAsync(GamePlayScene);
}

void TrailerSceneController::SkipVideo() {
  // The running coroutine blocks a second skip during its 0.1 s wait, and the stored scene name
  // blocks one after that. A skip during PlayTrailer's own 0.1 s wait still passes, and the stop
  // below cancels that coroutine's load.
  if (videoPlayer == nullptr || loadCoroutine_.IsRunning() || !loadedScene_.empty()) return;
  StopCoroutine(videoPlayCoroutine);
  videoPlayer->Stop();
  if (SplashScreen) SplashScreen->SetActive(true);
  StartCoroutine(loadCoroutine_, LoadAfterSplash());
}

engine::Routine TrailerSceneController::LoadAfterSplash() {
  co_await engine::Wait(0.1);
  loadedScene_ = GamePlayScene;
  engine::Log::Info("Trailer skipped: loading ", loadedScene_);
  engine().scenes().LoadSceneAsync(GamePlayScene);
}

namespace {

// The scene's player, owned by the scene's object.
class TrailerVideo : public engine::Component {
 public:
  // The number matches the controller's default trailerDuration, but nothing ties the two
  // together, so change them as a pair.
  platform::VideoPlayer player{33.0, "Trailer"};
};

}  // namespace

void BuildTrailerScene(engine::Scene& scene, platform::PlayerPrefs* prefs,
                       const std::string& gameplayScene) {
  namespace ui = engine::ui;
  engine::GameObject* root = scene.CreateGameObject("Trailer");
  root->AddComponent<ui::RectTransform>()->Stretch();
  root->AddComponent<ui::Canvas>()->sortOrder = 0;
  ui::Image* still = ui::CreateImage(root, "TrailerStill", {13, 71, 161, 255}, {0, 0});
  still->GetComponent<ui::RectTransform>()->Stretch();
  still->raycastTarget = false;
  ui::PlaceOnCanvas(&CenteredLabel(root, "TrailerTitle", "شهرساز", 110, {900, 200})->gameObject(),
                    {540, 800});
  ui::Text* left = CenteredLabel(root, "TrailerTime", "", 44, {300, 80});
  ui::PlaceOnCanvas(&left->gameObject(), {540, 1100});
  ui::Button* skip =
      ui::CreateButton(root, "TrailerSkipBtn", "رد کردن", {300, 110}, {84, 110, 122, 255});
  ui::PlaceOnCanvas(&skip->gameObject(), {900, 1800});

  ui::Image* splash = ui::CreateImage(root, "TrailerSplash", {26, 35, 126, 255}, {0, 0});
  splash->GetComponent<ui::RectTransform>()->Stretch();
  ui::PlaceOnCanvas(
      &CenteredLabel(&splash->gameObject(), "Title", "شهرساز", 120, {900, 200})->gameObject(),
      {540, 700});
  splash->gameObject().SetActive(false);

  auto* driver = scene.CreateGameObject("TrailerSceneController");
  auto* video = driver->AddComponent<TrailerVideo>();
  auto* controller = driver->AddComponent<TrailerSceneController>();
  controller->GamePlayScene = gameplayScene;
  controller->SplashScreen = &splash->gameObject();
  // The player is a member of the TrailerVideo component, so this pointer is valid only as long as
  // that component lives.
  controller->videoPlayer = &video->player;
  controller->remainingText = left;
  controller->prefs = prefs;
  skip->onClick.AddListener([controller] { controller->SkipVideo(); });
}

}  // namespace game

#pragma once
// The first-run trailer: marks itself seen at once, plays for
// `trailerDuration` seconds or until skipped, then shows the splash image
// and loads the gameplay scene 0.1 s later. The desktop has no video
// decoder: the player shows a still with the time left and keeps time.

#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Text;
}
namespace platform {
class PlayerPrefs;
class VideoPlayer;
}  // namespace platform

namespace game {

class TrailerSceneController : public engine::Component {
 public:
  static constexpr const char* kIsSeenTrailerKey = "isSeenTrailer";

  float trailerDuration = 33;
  std::string GamePlayScene;
  engine::GameObject* SplashScreen = nullptr;
  platform::VideoPlayer* videoPlayer = nullptr;
  engine::ui::Text* remainingText = nullptr;
  platform::PlayerPrefs* prefs = nullptr;

  void SkipVideo();
  // The scene asked for ("" until then).
  const std::string& LoadedScene() const { return loadedScene_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine PlayTrailer();
  engine::Routine LoadAfterSplash();

  engine::RoutineHandle videoPlayCoroutine;
  engine::RoutineHandle loadCoroutine_;
  std::string loadedScene_;
  double elapsed_ = 0;
};

// The trailer scene's objects: the still, its time left, the skip button
// (TrailerSkipBtn) and the splash image. The scene owns its player.
void BuildTrailerScene(engine::Scene& scene, platform::PlayerPrefs* prefs,
                       const std::string& gameplayScene);

}  // namespace game

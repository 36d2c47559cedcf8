/*
 * Passes the game's sound calls through a registered service into the recorder's lists and
 * callbacks. The recorder owns the service, and the service refers back to the recorder.
 */
#include "tests/support/SoundRecorder.h"

#include "engine/core/Registry.h"
#include "game/core/Features/Ui/ISoundManager.h"

namespace testsupport {

// The sound service the game calls, writing into its recorder.
class SoundRecorder::Service : public game::ISoundManager {
 public:
  explicit Service(SoundRecorder& recorder) : recorder_(recorder) {}
  using game::ISoundManager::PlayAudioClip;
  void PlayAudioClip(game::SoundType soundType) override { recorder_.PlayAudioClip(soundType); }
  void PlayMusic(game::MusicType musicType) override { recorder_.PlayMusic(musicType); }

 private:
  SoundRecorder& recorder_;
};

SoundRecorder::SoundRecorder() : service_(std::make_unique<Service>(*this)) {}

// This body runs before service_ is freed, so the registry is asked to let go while the pointer is
// still valid.
SoundRecorder::~SoundRecorder() {
  engine::Registry::ClearIf<game::ISoundManager>(service_.get());
}

// The registry gets a raw pointer and ownership stays with service_.
void SoundRecorder::Install() {
  engine::Registry::Set<game::ISoundManager>(service_.get());
}

}  // namespace testsupport

#pragma once
// The trailer's video player (stand-in): keeps the play time and shows a still
// picture while "playing". The frame loop advances it with Update().

#include <functional>
#include <string>

namespace platform {

class VideoPlayer {
 public:
  explicit VideoPlayer(double lengthSeconds = 33.0, std::string stillImage = {});

  void Play();
  void Pause();
  // Stops and rewinds.
  void Stop();
  // Advances the play time while playing; at the end it stops and calls onFinished.
  void Update(double deltaSeconds);

  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }
  double Length() const { return length_; }
  // What is shown in place of the video frames.
  const std::string& StillImage() const { return still_; }

  std::function<void()> onFinished;

 private:
  double length_;
  std::string still_;
  double time_ = 0;
  bool playing_ = false;
};

}  // namespace platform

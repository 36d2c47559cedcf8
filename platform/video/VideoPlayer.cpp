/*
 * Counts play time up to a fixed length and reports the end through onFinished.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>

namespace platform {

VideoPlayer::VideoPlayer(double lengthSeconds, std::string stillImage)
    : length_(std::max(0.0, lengthSeconds)), still_(std::move(stillImage)) {}

void VideoPlayer::Play() {
  if (time_ >= length_) time_ = 0;
  playing_ = true;
}

void VideoPlayer::Pause() {
  playing_ = false;
}

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
}

void VideoPlayer::Update(double deltaSeconds) {
  if (!playing_ || deltaSeconds <= 0) return;
  time_ = std::min(length_, time_ + deltaSeconds);
  if (time_ >= length_) {
    // Cleared before the callback, so onFinished may call Play(), which then starts again from
    // zero.
    playing_ = false;
    if (onFinished) onFinished();
  }
}

}  // namespace platform

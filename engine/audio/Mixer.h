#pragma once
// The sound device's mix: a fixed set of channels, each playing one decoded
// sound (once or looping) at its own volume, added into the device's buffer
// as SDL's audio thread asks for it. Sounds are WAV files converted once to
// the device's format. Built on SDL's own audio, so no mixing library (and
// none of the codecs' libraries one brings) is loaded.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// A sound in the device's sample format, channels and rate.
struct MixSound {
  std::vector<Uint8> bytes;
};

// What one channel plays; the mix reads and advances it.
struct MixChannel {
  const MixSound* sound = nullptr;
  size_t position = 0;  // bytes of the sound already mixed
  int loops = 0;        // further plays after this one; -1: for ever
  bool paused = false;
  int volume = SDL_MIX_MAXVOLUME;  // 0..SDL_MIX_MAXVOLUME
  bool playing() const { return sound != nullptr; }
};

// Fills `stream` (`length` bytes of samples in `format`) with silence and
// adds every playing, unpaused channel into it at the channel's volume. A
// sound that ends mid-buffer leaves its channel idle, or starts again while
// loops remain; an empty sound ends at once.
void MixChannels(std::vector<MixChannel>& channels, Uint8* stream, int length,
                 SDL_AudioFormat format, Uint8 silence);

class Mixer {
 public:
  // The default device, 44.1 kHz stereo 16-bit if it takes that (it may
  // pick its own rate and channels); null with `error` set when none opens.
  static std::unique_ptr<Mixer> Open(int channels, std::string* error);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // WAV bytes to a sound of the device's format; null with `error` set when
  // they are not a WAV SDL reads.
  std::unique_ptr<MixSound> Decode(const std::vector<uint8_t>& wav, std::string* error) const;

  // Channel operations; a channel outside the set is ignored. A sound played
  // stays in use until its channel stops or plays another (or the mixer closes).
  void Play(int channel, const MixSound& sound, bool loop);
  void Halt(int channel);  // a negative channel: every channel
  void Pause(int channel, bool pause);
  void SetVolume(int channel, int volume);

 private:
  Mixer() = default;
  static void SDLCALL Fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::vector<MixChannel> channels_;
};

}  // namespace engine::audio

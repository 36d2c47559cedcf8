/*
 * Mixes decoded sounds into the buffer SDL's audio thread asks for. Open starts the device with
 * Fill as its callback, and Fill hands the channels to MixChannels. Decode converts WAV bytes to
 * the format the device settled on, and Play points a channel at the result without copying it.
 * The channels are shared between threads, so methods that change them after Open hold the device
 * lock, which keeps Fill out.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cstring>

namespace engine::audio {

void MixChannels(std::vector<MixChannel>& channels, Uint8* stream, int length,
                 SDL_AudioFormat format, Uint8 silence) {
  std::memset(stream, silence, static_cast<size_t>(std::max(0, length)));
  for (MixChannel& c : channels) {
    if (!c.playing() || c.paused) continue;
    int at = 0;
    // One buffer may take several passes of a short sound: a looping 1000-byte sound fills 4096
    // bytes with four full passes and 96 bytes of a fifth, and the next call goes on from position
    // 96.
    while (c.playing() && at < length) {
      const size_t size = c.sound->bytes.size();
      const size_t left = size - std::min(c.position, size);
      const size_t take = std::min(left, static_cast<size_t>(length - at));
      if (take > 0) {
        // SDL adds with clipping, so loud sounds together saturate instead of wrapping round.
        SDL_MixAudioFormat(stream + at, c.sound->bytes.data() + c.position, format,
                           static_cast<Uint32>(take), c.volume);
        c.position += take;
        at += static_cast<int>(take);
      }
      if (c.position < size) continue;
      // An empty sound ends even when looping; otherwise neither position nor at would move and
      // the loop would not end.
      if (c.loops == 0 || size == 0) {
        c = MixChannel{nullptr, 0, 0, false, c.volume};
      } else {
        if (c.loops > 0) --c.loops;
        c.position = 0;
      }
    }
  }
}

std::unique_ptr<Mixer> Mixer::Open(int channels, std::string* error) {
  std::unique_ptr<Mixer> mixer(new Mixer());
  // Sized before the device opens, so the vector never reallocates while the callback reads it.
  mixer->channels_.resize(static_cast<size_t>(std::max(0, channels)));
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &Mixer::Fill;
  wanted.userdata = mixer.get();
  // The sample format may not change, so SDL converts from 16-bit itself if the hardware differs.
  // The rate and channel count may, and spec_ receives the ones in use.
  mixer->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &mixer->spec_,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (mixer->device_ == 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // SDL opens devices paused; the callback starts running from here.
  SDL_PauseAudioDevice(mixer->device_, 0);
  return mixer;
}

Mixer::~Mixer() {
  // Closing here stops the callback before channels_ is destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SDLCALL Mixer::Fill(void* self, Uint8* stream, int length) {
  auto* mixer = static_cast<Mixer*>(self);
  MixChannels(mixer->channels_, stream, length, mixer->spec_.format, mixer->spec_.silence);
}

std::unique_ptr<MixSound> Mixer::Decode(const std::vector<uint8_t>& wav, std::string* error) const {
  auto fail = [&]() -> std::unique_ptr<MixSound> {
    if (error) *error = SDL_GetError();
    return nullptr;
  };
  SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (!source) return fail();
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(source, 1, &spec, &samples, &length)) return fail();
  SDL_AudioCVT convert{};
  const int needed = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq,
                                       spec_.format, spec_.channels, spec_.freq);
  if (needed < 0) {
    SDL_FreeWAV(samples);
    return fail();
  }
  // Whole sample frames of the file only.
  const Uint32 fileFrame = std::max<Uint32>(1, SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels);
  // For example, 10 bytes of 4-byte frames are cut to 8.
  length = length / fileFrame * fileFrame;
  auto sound = std::make_unique<MixSound>();
  // SDL converts in place, so the buffer must hold the largest size reached on the way; it is cut
  // to len_cvt afterwards.
  sound->bytes.resize(static_cast<size_t>(length) *
                      static_cast<size_t>(std::max(1, convert.len_mult)));
  if (length > 0) std::memcpy(sound->bytes.data(), samples, length);
  SDL_FreeWAV(samples);
  if (needed > 0) {
    convert.buf = sound->bytes.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) != 0) return fail();
    sound->bytes.resize(static_cast<size_t>(convert.len_cvt));
  } else {
    sound->bytes.resize(length);
  }
  return sound;
}

void Mixer::Play(int channel, const MixSound& sound, bool loop) {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
  SDL_LockAudioDevice(device_);
  MixChannel& c = channels_[static_cast<size_t>(channel)];
  // The old volume carries over, so a level set while the channel was idle still applies.
  c = MixChannel{&sound, 0, loop ? -1 : 0, false, c.volume};
  SDL_UnlockAudioDevice(device_);
}

void Mixer::Halt(int channel) {
  SDL_LockAudioDevice(device_);
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channel >= 0 && static_cast<int>(i) != channel) continue;
    // Once the lock is released, the callback no longer reads the halted sound.
    channels_[i] = MixChannel{nullptr, 0, 0, false, channels_[i].volume};
  }
  SDL_UnlockAudioDevice(device_);
}

void Mixer::Pause(int channel, bool pause) {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
  SDL_LockAudioDevice(device_);
  MixChannel& c = channels_[static_cast<size_t>(channel)];
  if (c.playing()) c.paused = pause;
  SDL_UnlockAudioDevice(device_);
}

void Mixer::SetVolume(int channel, int volume) {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
  SDL_LockAudioDevice(device_);
  channels_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0, SDL_MIX_MAXVOLUME);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace engine::audio

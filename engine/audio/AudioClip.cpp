/*
 * Turns WAV bytes, a WAV file or a tone recipe into a clip whose length is known before anything
 * plays. LoadWav reads a file and hands it to FromWavBytes, which measures the bytes through SDL
 * and keeps them unchanged. A tone with samples stores only its recipe; the first wavBytes call
 * runs MakeTone and EncodeWav and keeps the result.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::audio {

namespace {

// Low byte first, as WAV needs on any host: 0x1234 goes out as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Length in seconds of WAV bytes, read by SDL's parser; negative when unreadable.
double WavLength(const std::vector<uint8_t>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return -1;
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close rw whether or not the load succeeds.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return -1;
  SDL_FreeWAV(buffer);
  // The length counts decoded bytes: 16-bit stereo has 4 bytes a frame, so 176400 bytes at 44100
  // Hz give 1 second.
  const int bytesPerFrame = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  if (bytesPerFrame <= 0 || spec.freq <= 0) return -1;
  return double(length) / bytesPerFrame / spec.freq;
}

}  // namespace

std::vector<uint8_t> AudioClip::EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  for (char c : std::string_view("RIFF")) out.push_back(uint8_t(c));
  // The RIFF size leaves out the first 8 bytes of the 44-byte header: 3 samples give dataBytes 6,
  // a size of 42 and a 50-byte file.
  Put32(out, 36 + dataBytes);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(uint8_t(c));
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, uint32_t(sampleRate));
  Put32(out, uint32_t(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  for (char c : std::string_view("data")) out.push_back(uint8_t(c));
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, uint16_t(s));
  return out;
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, std::vector<uint8_t> bytes) {
  const double length = WavLength(bytes);
  if (length < 0) {
    Log::Warning("audio: ", name, " is not a readable WAV (", SDL_GetError(), ")");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->length_ = length;
  clip->wav_ = std::move(bytes);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("audio: cannot read ", path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return FromWavBytes(name.empty() ? path : std::move(name), std::move(bytes));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, double frequencyHz, double seconds,
                                           int sampleRate, double volume) {
  sampleRate = std::clamp(sampleRate, 4000, 96000);
  seconds = std::clamp(seconds, 0.0, 600.0);
  const std::size_t count = std::size_t(std::llround(seconds * sampleRate));
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  // Taken from the rounded sample count, not from seconds, so it matches the samples made later.
  clip->length_ = double(count) / sampleRate;
  clip->tone_ = {frequencyHz, sampleRate, volume, count};
  // wavBytes makes nothing when count is 0, so the header-only WAV is built here.
  if (count == 0) clip->wav_ = MakeTone(clip->tone_);
  return clip;
}

std::vector<uint8_t> AudioClip::MakeTone(const ToneRecipe& recipe) {
  const std::size_t count = recipe.count;
  const int sampleRate = recipe.sampleRate;
  std::vector<int16_t> samples(count);
  // Fades last 10 ms, or half the clip when that is shorter: 100 samples at 22050 Hz give
  // min(220.5, 50) = 50. The two ramps therefore never overlap.
  const double fade = std::min(0.01 * sampleRate, count / 2.0);
  for (std::size_t i = 0; i < count; ++i) {
    double envelope = 1;
    if (i < fade) envelope = i / fade;
    if (count - i < fade) envelope = (count - i) / fade;
    const double v = std::sin(2 * std::numbers::pi * recipe.frequencyHz * double(i) / sampleRate);
    samples[i] = int16_t(std::lround(v * envelope * recipe.volume * 32767));
  }
  return EncodeWav(samples, sampleRate);
}

const std::vector<uint8_t>& AudioClip::wavBytes() const {
  // With call_once, threads that ask at the same time wait for a single MakeTone and then share
  // its bytes.
  if (tone_.count > 0) std::call_once(toneMade_, [this] { wav_ = MakeTone(tone_); });
  return wav_;
}

}  // namespace engine::audio

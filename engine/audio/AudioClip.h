#pragma once
// A sound in memory: its name, length in seconds and its WAV bytes (what the
// mixer plays). Loaded from a WAV file or synthesised as a placeholder tone,
// so every clip has a known length even without any sound device.
//
//   auto clip = audio::AudioClip::LoadWav("assets/sounds/sfx/Dice_Rolling.wav");
//   auto beep = audio::AudioClip::Tone("beep", 880, 0.2);

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip {
 public:
  // Null (logged) when the file is missing or not a readable WAV.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string name = "");
  static std::shared_ptr<AudioClip> FromWavBytes(std::string name, std::vector<uint8_t> bytes);
  // A sine tone with short fades, 16-bit mono. Its samples are made the first
  // time its bytes are asked for (a clip that is never played costs nothing).
  static std::shared_ptr<AudioClip> Tone(std::string name, double frequencyHz, double seconds,
                                         int sampleRate = 22050, double volume = 0.25);
  // 16-bit mono PCM samples as WAV file bytes.
  static std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  const std::vector<uint8_t>& wavBytes() const;

 private:
  // What a tone's samples are made from.
  struct ToneRecipe {
    double frequencyHz = 0;
    int sampleRate = 0;
    double volume = 0;
    std::size_t count = 0;
  };
  AudioClip() = default;
  static std::vector<uint8_t> MakeTone(const ToneRecipe& recipe);
  std::string name_;
  double length_ = 0;
  ToneRecipe tone_;  // count 0: the bytes are the clip's own
  mutable std::once_flag toneMade_;
  mutable std::vector<uint8_t> wav_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine::audio

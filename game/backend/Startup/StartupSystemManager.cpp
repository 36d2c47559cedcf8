/*
 * Turns the device's memory, graphics memory and processor count into a frame rate and a quality
 * level, and sets up the screen. The two static functions hold the thresholds and touch no state;
 * the methods that use them read the device and pass the outcome to the screen settings or the
 * engine. Both pointers may be null: an absent device counts as zero, which gives the lowest rate
 * and tier.
 */
#include "game/backend/Startup/StartupSystemManager.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/ScreenSettings.h"
#include "platform/device/DeviceInfo.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

// The bounds are inclusive and tested in rising order, so 4000 MB gives 30 and 4001 MB gives 60.
int StartupSystemManager::FrameRateForMemory(int systemMemoryMB) {
  if (systemMemoryMB <= 1500) return 15;
  if (systemMemoryMB <= 4000) return 30;
  if (systemMemoryMB <= 6000) return 60;
  return 90;
}

std::string StartupSystemManager::TierName(int systemMemoryMB, int graphicsMemoryMB,
                                           int processorCount) {
  // All three minimums must hold: 8000 MB with 3500 MB of graphics memory and 8 processors fails
  // here and becomes MediumMobile.
  if (systemMemoryMB >= 7000 && graphicsMemoryMB >= 4000 && processorCount >= 8)
    return "HighMobile";
  if (systemMemoryMB >= 5000 && graphicsMemoryMB >= 3000 && processorCount >= 8)
    return "MediumMobile";
  return "LowMobile";
}

void StartupSystemManager::SetFPS() {
  const int memory = device ? device->SystemMemoryMB() : 0;
  const int rate = FrameRateForMemory(memory);
  if (screen) {
    screen->SetTargetFrameRate(rate);
  } else {
    engine().SetTargetFrameRate(rate);
  }
  engine::Log::Info("Frame rate ", rate, " for ", memory, " MB of memory");
}

void StartupSystemManager::SetGameSettings() {
  if (screen == nullptr) return;
  screen->SetSleepTimeout(engine::device::ScreenSettings::kNeverSleep);
  screen->autorotateToPortrait = true;
  screen->autorotateToPortraitUpsideDown = true;
  screen->autorotateToLandscapeLeft = false;
  screen->autorotateToLandscapeRight = false;
  screen->SetOrientation(engine::device::ScreenOrientation::AutoRotation);
}

void StartupSystemManager::AndroidNotificationPermission() {
  // The desktop posts notifications without a runtime permission.
}

int StartupSystemManager::DetermineDeviceTier() {
  const std::string tier =
      TierName(device ? device->SystemMemoryMB() : 0, device ? device->GraphicsMemoryMB() : 0,
               device ? device->ProcessorCount() : 0);
  // Sent on each call, even when screen is null.
  Vevivediv::SendTechnicalEvent("URPSetting", {{"URPSetting", tier}});
  return screen ? screen->QualityIndex(tier) : -1;
}

void StartupSystemManager::ApplyQualityLevel() {
  int level = DetermineDeviceTier();
  // A null screen also gives -1, so the warning is logged then too, though no level is set.
  if (level < 0) {
    engine::Log::Warning("The device's quality tier is not a quality level; the lowest is used");
    level = 0;
  }
  if (screen) screen->SetQualityLevel(level, true);
}

}  // namespace game

/*
 * Checks what the device information reads from system files and settings, and how the device id
 * is kept. A temporary folder stands in for the root of the file system, so memory and battery
 * have known values on any machine. The id test builds several objects on one data folder, each
 * acting as a new start of the program.
 */
#include "platform/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(DeviceInfo, ParsesTheMemoryTotal) {
  // Kilobytes are divided by 1024 and rounded down: 16314464 gives 15932. The line may stand
  // anywhere in the text, and a value that is no number gives nothing.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"MemTotal:       16314464 kB\nMemFree:  1 kB\n", 15932},
      {"MemFree: 5 kB\nMemTotal: 2048 kB\n", 2},
      {"MemTotal: lots\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, mb] : cases) EXPECT_EQ(DeviceInfo::ParseMemInfoTotalMB(text), mb) << text;
}

TEST(DeviceInfo, ReadsTheSystemAndTheSettings) {
  testsupport::TempDir root;
  Write(root / "proc/meminfo", "MemTotal: 3145728 kB\n");
  // A mains supply sits beside the battery, so the type file has to decide which entry is read.
  Write(root / "sys/class/power_supply/AC/type", "Mains\n");
  Write(root / "sys/class/power_supply/BAT0/type", "Battery\n");
  Write(root / "sys/class/power_supply/BAT0/capacity", "57\n");
  DeviceSettings settings;
  settings.systemRoot = root.path();
  settings.graphicsMemoryMB = 768;
  settings.appVersion = "1.4.40";
  DeviceInfo device(root / "data", settings);
  EXPECT_EQ(device.SystemMemoryMB(), 3072);
  EXPECT_EQ(device.GraphicsMemoryMB(), 768);
  EXPECT_FLOAT_EQ(device.BatteryLevel(), 0.57f);
  EXPECT_EQ(device.AppVersion(), "1.4.40");
  EXPECT_GE(device.ProcessorCount(), 1);
  // rfind with position 0 tests whether the text starts with "Linux"; the rest depends on the
  // machine.
  EXPECT_EQ(device.OperatingSystem().rfind("Linux", 0), 0u);

  // The same object is asked again, so the level must be read at each call and not kept from the
  // start.
  fs::remove_all(root / "sys/class/power_supply/BAT0");
  EXPECT_EQ(device.BatteryLevel(), -1.0f) << "no battery";
}

TEST(DeviceInfo, TheUniqueIdIsMadeOnceAndKept) {
  testsupport::TempDir data;
  std::string id;
  {
    DeviceInfo device(data.path());
    id = device.DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(device.DeviceUniqueIdentifier(), id);
  }
  DeviceInfo again(data.path());
  EXPECT_EQ(again.DeviceUniqueIdentifier(), id);

  // Damages the stored id. The bad file must be moved aside, not lost, and a new id made and
  // stored, which the last check reads back through another object.
  Write(data / "DeviceId", "not an id\n");
  DeviceInfo repaired(data.path());
  const std::string fresh = repaired.DeviceUniqueIdentifier();
  EXPECT_NE(fresh, id);
  EXPECT_EQ(fresh.size(), 36u);
  EXPECT_TRUE(fs::exists(data / "DeviceId.bad"));
  EXPECT_EQ(DeviceInfo(data.path()).DeviceUniqueIdentifier(), fresh);
}

}  // namespace
}  // namespace platform

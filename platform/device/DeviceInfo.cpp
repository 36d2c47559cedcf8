/*
 * Answers questions about the machine, largely from small text files under the configured system
 * root, with a fallback value when a file is missing or cannot be parsed. The processor count, OS
 * name and network interfaces come from library and system calls instead, so the system root has
 * no effect on them. Readings are taken afresh on each call, except the device id, which stays in
 * a member after its first use.
 */
#include "platform/device/DeviceInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <system_error>
#include <thread>

#include "platform/crypto/Crypto.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/PersistedId.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Strips the end only. These files normally finish with a newline, which would make exact
// comparisons with words such as "Battery" fail.
std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

}  // namespace

DeviceInfo::DeviceInfo(fs::path dataDir, DeviceSettings settings)
    : dataDir_(std::move(dataDir)), settings_(std::move(settings)) {}

// Parsing stops at the first non-digit, so the unit is not looked at and the figure is taken as
// kB. Gives nothing when the label or the number is missing, or when the number is zero, negative
// or too large.
std::optional<int> DeviceInfo::ParseMemInfoTotalMB(std::string_view meminfo) {
  constexpr std::string_view label = "MemTotal:";
  const auto at = meminfo.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = meminfo.substr(at + label.size());
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  long long kilobytes = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
  if (ec != std::errc() || kilobytes <= 0) return std::nullopt;
  return static_cast<int>(kilobytes / 1024);
}

int DeviceInfo::SystemMemoryMB() const {
  if (auto text = ReadFileBytes(settings_.systemRoot / "proc/meminfo")) {
    if (auto mb = ParseMemInfoTotalMB(*text)) return *mb;
  }
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  // Dividing the page count first keeps the product small: 4078616 pages of 4096 bytes give 3983 *
  // 4096 / 1024 = 15932.
  if (pages > 0 && pageSize > 0) return static_cast<int>((pages / 1024) * pageSize / 1024);
  return 0;
}

int DeviceInfo::ProcessorCount() const {
  const unsigned count = std::thread::hardware_concurrency();
  // hardware_concurrency() may return 0 when the count is not known; the result here is at least
  // 1.
  return count > 0 ? static_cast<int>(count) : 1;
}

float DeviceInfo::BatteryLevel() const {
  std::error_code ec;
  const fs::path supplies = settings_.systemRoot / "sys/class/power_supply";
  // With the error-code forms, a missing folder ends the loop instead of throwing, and the result
  // is -1.
  for (fs::directory_iterator it(supplies, ec), end; !ec && it != end; it.increment(ec)) {
    auto type = ReadFileBytes(it->path() / "type");
    if (!type || Trim(*type) != "Battery") continue;
    auto capacity = ReadFileBytes(it->path() / "capacity");
    if (!capacity) continue;
    const std::string text = Trim(*capacity);
    int percent = -1;
    auto [p, err] = std::from_chars(text.data(), text.data() + text.size(), percent);
    // The first battery with a reading from 0 to 100 wins, so "87" gives 0.87; anything else moves
    // on to the next supply.
    if (err == std::errc() && percent >= 0 && percent <= 100) return percent / 100.0f;
  }
  return -1.0f;
}

std::string DeviceInfo::BatteryStatus() const {
  std::error_code ec;
  const fs::path supplies = settings_.systemRoot / "sys/class/power_supply";
  for (fs::directory_iterator it(supplies, ec), end; !ec && it != end; it.increment(ec)) {
    auto type = ReadFileBytes(it->path() / "type");
    if (!type || Trim(*type) != "Battery") continue;
    auto status = ReadFileBytes(it->path() / "status");
    if (!status) continue;
    const std::string text = Trim(*status);
    if (text == "Charging" || text == "Discharging" || text == "Full") return text;
    // Other words fall through, and the search goes on with the next battery.
    if (text == "Not charging") return "NotCharging";
  }
  return "Unknown";
}

std::string DeviceInfo::DeviceModel() const {
  auto name = ReadFileBytes(settings_.systemRoot / "sys/devices/virtual/dmi/id/product_name");
  const std::string text = name ? Trim(*name) : std::string();
  return text.empty() ? "Unknown" : text;
}

namespace {

// The value of the first "label : value" line of /proc/cpuinfo.
std::string CpuInfoValue(const fs::path& root, std::string_view label) {
  auto text = ReadFileBytes(root / "proc/cpuinfo");
  if (!text) return "";
  std::string_view rest = *text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // Moves past the line before it is tested, so a continue below cannot meet the same line
    // again.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.starts_with(label)) continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    return Trim(std::string(value));
  }
  return "";
}

}  // namespace

std::string DeviceInfo::ProcessorType() const {
  const std::string model = CpuInfoValue(settings_.systemRoot, "model name");
  return model.empty() ? "Unknown" : model;
}

int DeviceInfo::ProcessorFrequencyMHz() const {
  const std::string mhz = CpuInfoValue(settings_.systemRoot, "cpu MHz");
  double value = 0;
  auto [end, ec] = std::from_chars(mhz.data(), mhz.data() + mhz.size(), value);
  // The fraction is dropped, so "2400.123" gives 2400. An empty string, returned when the line is
  // absent, fails to parse and gives 0.
  return ec == std::errc() && value > 0 ? static_cast<int>(value) : 0;
}

const std::string& DeviceInfo::DeviceUniqueIdentifier() {
  // The file is consulted once per object; later calls return the cached string.
  if (deviceId_.empty())
    deviceId_ =
        LoadOrCreateId(dataDir_ / "DeviceId", crypto::NewGuid, crypto::LooksLikeGuid, "Device id");
  return deviceId_;
}

std::string DeviceInfo::OperatingSystem() const {
  utsname name{};
  if (::uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

bool DeviceInfo::NetworkReachable() const {
  if (settings_.networkReachable) return *settings_.networkReachable;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* a = list; a != nullptr && !reachable; a = a->ifa_next) {
    const unsigned flags = a->ifa_flags;
    // One interface that is up, running and not loopback is enough. This does not show that a
    // remote host answers.
    reachable = a->ifa_addr != nullptr && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return reachable;
}

}  // namespace platform

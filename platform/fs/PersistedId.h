#pragma once
// An id made once and kept in a file of its own (the device id, a service's
// install id), so that it stays the same from run to run.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The id kept in `file` (line end and trailing blanks dropped) when `valid`
// accepts it. Otherwise a new one from `make`, written to `file` with a line end
// after its folder is made; a file that held something else is moved aside to
// `file`.bad first. A failed write is logged and the new id returned anyway (it
// then lasts for this run only). `what` names the id in log lines.
std::string LoadOrCreateId(const std::filesystem::path& file,
                           const std::function<std::string()>& make,
                           const std::function<bool(std::string_view)>& valid,
                           std::string_view what);

}  // namespace platform

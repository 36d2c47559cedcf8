#pragma once
// The local backend's content bundles (tools/backend/content), and a data
// folder prepared as if a start had downloaded all of them before: each
// bundle in its cache with the server's catalog kept beside them.

#include <filesystem>

namespace testsupport {

std::filesystem::path ServedContentDir();
// Copies every served bundle into `dataDir`'s content cache.
void PlaceServedContentInCache(const std::filesystem::path& dataDir);

}  // namespace testsupport

/*
 * Replaces files whole and reads them whole, and deals with what failed or interrupted writes
 * leave behind. A write passes through a temporary file, a flush, a rename and a folder flush, in
 * that order; changing the order would lose the guarantee that a crash leaves a complete file.
 * Temporary names carry a shared marker, by which the clean-up recognises them.
 */
#include "platform/fs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Reads errno, so call it before any other call that may change it, such as close or unlink.
std::string ErrnoText(const char* what, const fs::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// A name no other writer in this or another process picks at the same time:
// ".<target>.atomic-<pid>-<counter>" in the target's folder.
fs::path TemporaryNameFor(const fs::path& target) {
  static std::atomic<unsigned long> counter{0};
  std::string name(1, '.');
  name.append(target.filename().string())
      .append(kAtomicTempMarker)
      .append(std::to_string(::getpid()))
      .append(1, '-')
      .append(std::to_string(++counter));
  // The temporary stays in the target's folder because rename cannot cross file systems. For
  // "save.json" and process 4120 the first name is ".save.json.atomic-4120-1".
  return target.parent_path() / name;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR just
    // means try again.
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FsyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  ::close(fd);
  return rc == 0;
}

}  // namespace

// False does not always mean the old content is still there: if the last folder flush fails, the
// rename has already happened.
bool WriteFileAtomic(const fs::path& target, std::string_view bytes, std::string* error) {
  auto fail = [&](std::string message, const fs::path& temp) {
    if (!temp.empty()) ::unlink(temp.c_str());
    engine::Log::Error("Atomic write failed: ", message);
    if (error != nullptr) *error = std::move(message);
    return false;
  };
  if (target.empty() || target.filename().empty()) return fail("empty target path", {});

  const fs::path temp = TemporaryNameFor(target);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  // No temporary is passed to fail here, since this call created none and must not unlink a file
  // it does not own.
  if (fd < 0) return fail(ErrnoText("cannot create", temp), {});
  if (!WriteAll(fd, bytes)) {
    std::string message = ErrnoText("cannot write", temp);
    ::close(fd);
    return fail(message, temp);
  }
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    std::string message = ErrnoText("cannot flush", temp);
    ::close(fd);
    return fail(message, temp);
  }
  if (::close(fd) != 0) return fail(ErrnoText("cannot close", temp), temp);
  if (::rename(temp.c_str(), target.c_str()) != 0)
    return fail(ErrnoText("cannot rename over", target), temp);
  // The rename is durable only once the folder entry is on disk.
  if (!FsyncFolder(target.parent_path()))
    return fail(ErrnoText("cannot flush folder of", target), {});
  return true;
}

std::optional<std::string> ReadFileBytes(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read to the end rather than sized by seeking: files under /proc and /sys
  // report a size of 0 (or a page) whatever they hold.
  std::string bytes;
  char chunk[8192];
  // The last, short read fails but still delivers bytes, hence the gcount test: 10000 bytes arrive
  // as 8192 and then 1808.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<fs::path> MoveAside(const fs::path& path, const std::string& suffix) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
  fs::path aside = path;
  aside += suffix;
  // rename would replace an existing file, so a free name is sought first: "x.bad", "x.bad.1",
  // "x.bad.2". symlink_status makes a dangling link count as taken.
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = path;
    aside += suffix + "." + std::to_string(n);
  }
  fs::rename(path, aside, ec);
  if (ec) {
    engine::Log::Error("Cannot move ", path.string(), " aside: ", ec.message());
    return std::nullopt;
  }
  return aside;
}

int RemoveAtomicLeftovers(const fs::path& folder) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 1 && name[0] == '.' && name.find(kAtomicTempMarker) != std::string::npos &&
        it->is_regular_file(ec)) {
      if (fs::remove(it->path(), ec)) ++removed;
    }
  }
  return removed;
}

}  // namespace platform

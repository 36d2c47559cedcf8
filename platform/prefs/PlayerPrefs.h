#pragma once
// The preferences store: a persistent key-value store of 32-bit integers,
// floats and strings. Values live in memory; Save() commits every pending change
// in one durable transaction, so a crash leaves the last committed save whole.
// Reading a key with another type than it was stored with gives the default.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class BackgroundWriter;

class PlayerPrefs {
 public:
  // In-memory only (nothing is ever written); for tests.
  PlayerPrefs();
  // Opens or creates the SQLite store at `file`. A file that SQLite reports as
  // corrupt, that fails its integrity check or whose table is not the store's
  // is moved aside (kept), logged, and replaced. A file that cannot be opened
  // for any other reason (a full disk, no free file handles, a read-only
  // folder, another process holding it) is left as it is: the store starts
  // empty, says once that progress cannot be saved, and each Save() tries to
  // open it again, using it only when that writes over nothing saved.
  explicit PlayerPrefs(const std::filesystem::path& file);
  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  // Every key that starts with `prefix`, sorted.
  std::vector<std::string> KeysWithPrefix(const std::string& prefix) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Commits all pending changes at once. Returns false (and logs) on failure;
  // the pending changes stay pending then.
  bool Save();
  // Number of changes not yet committed.
  std::size_t PendingCount() const;

  // Optional: commit on a background writer. With one set, SaveAsync() hands the
  // pending changes over and returns at once (the frame does no disk work);
  // Save() still commits synchronously after what was handed over earlier.
  // The writer must not be destroyed before this store is.
  void SetBackgroundWriter(std::shared_ptr<BackgroundWriter> writer);
  // Like Save(), but the commit runs on the background writer when one is set
  // (else this is Save()). A failed background commit is logged and its changes
  // become pending again, behind any newer change to the same key.
  void SaveAsync();
  // Like SaveAsync(), but the commit runs after everything handed to the
  // writer so far (files written before the key that vouches for them goes).
  void SaveBehindWrites();
  // True when background commits run on `writer`.
  bool CommitsOn(const BackgroundWriter* writer) const;
  // Waits for background commits handed over so far; false if one failed since
  // the previous Flush.
  bool Flush();
  // True when the store is backed by a file (false: in-memory, or the file
  // could not be opened or created).
  bool IsPersistent() const;
  // False while the store's file could not be opened and is left alone:
  // saves write nothing, and the rest of the player state should not be
  // written over its saved copy either. True for an in-memory store.
  bool CanSave() const;

  // Reads and writes happen on one thread (the main thread); only the commit
  // may run on the background writer.

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform

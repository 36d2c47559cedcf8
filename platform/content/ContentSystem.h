#pragma once
// Content addressed by key. The bundles shipped under assets/content (with its
// catalog.json) are the default catalog; an optional content server adds its
// own catalog (server/catalog.json), whose entries replace shipped ones of the
// same key, with files at server/<file>. Downloads land in a cache folder named
// by content hash (so no catalog entry can name a path outside it), with the
// last server catalog kept beside them for starts without the server. A
// bundle's size and SHA-256 are checked before it is used: a download that
// grows past its listed size is stopped, bytes that do not match are never
// kept, and a cached file that no longer matches is deleted, logged and
// fetched again once.
//
// Operations (dependency downloads and loads) are handles with a status, a
// downloaded fraction, a result, an error and a debug name; completion
// callbacks run from Pump() on the main thread. A loaded asset is shared by the
// handles that loaded it and dropped when the last one is released; a result
// already taken stays usable.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/image/Image.h"
#include "platform/content/ContentCatalog.h"
#include "platform/fs/AppPaths.h"
#include "platform/net/HttpClient.h"

namespace platform::content {

enum class OperationStatus { None, Succeeded, Failed };  // None: still running

enum class AssetKind { Data, Json, Image };

struct ContentAsset {
  std::string key;
  std::string file;
  AssetKind kind = AssetKind::Data;
  std::string bytes;        // the bundle as stored
  nlohmann::json json;      // Json bundles (.json)
  engine::RgbaImage image;  // Image bundles (.png, .jpg)
};

struct Operation;
struct SystemCore;

class ContentHandle {
 public:
  ContentHandle() = default;

  // Made by the content system and not released (nor the system gone).
  bool IsValid() const;
  bool IsDone() const;
  OperationStatus Status() const;
  // Downloaded fraction 0..1 of what the operation has to download (1 when
  // nothing needed downloading).
  float PercentComplete() const;
  std::uint64_t DownloadedBytes() const;
  std::uint64_t TotalBytes() const;
  // The loaded asset (loads that succeeded), else null.
  std::shared_ptr<const ContentAsset> Result() const;
  // What went wrong, for a failed operation.
  std::string Error() const;
  std::string DebugName() const;

  // Runs `callback` on the main thread from Pump() once the operation is done
  // (at the next Pump when it is done already). Returns an id for removal.
  int OnCompleted(std::function<void(const ContentHandle&)> callback);
  void RemoveCompleted(int id);
  // Gives the operation back: callbacks are dropped and a loaded asset is
  // unloaded when no other handle holds it. The handle is invalid afterwards.
  void Release();

  bool operator==(const ContentHandle& other) const { return op_ == other.op_; }

 private:
  friend struct SystemCore;
  friend class ContentSystem;
  explicit ContentHandle(std::shared_ptr<Operation> op) : op_(std::move(op)) {}
  std::shared_ptr<Operation> op_;
};

class ContentSystem {
 public:
  struct Options {
    std::filesystem::path shippedFolder;  // holds catalog.json and the shipped bundles
    std::filesystem::path cacheFolder;    // where downloads are kept
    std::string contentServerUrl;         // empty: shipped content only
    double timeoutSeconds = 60;
  };
  // The game's layout: shipped bundles in <assets>/content, downloads in
  // <data>/ContentCache.
  static Options DefaultOptions(const AppPaths& paths, std::string contentServerUrl = {});

  // `http` must outlive the system; its Pump() moves downloads along.
  ContentSystem(Options options, net::HttpClient& http);
  ~ContentSystem();
  ContentSystem(const ContentSystem&) = delete;
  ContentSystem& operator=(const ContentSystem&) = delete;

  // Reads the shipped catalog and asks the content server for its catalog.
  // Operations started before that answer arrives wait for it; without an
  // answer the shipped catalog serves alone.
  void Start();
  bool CatalogReady() const;
  const ContentCatalog& Catalog() const;

  // The catalog lists the key, and its bundle and dependencies are on the
  // device already (shipped or downloaded): a load needs no download.
  bool IsOnDevice(const std::string& key) const;

  // Downloads what the keys need (their bundles and dependencies, as one union).
  ContentHandle DownloadDependencies(const std::string& key);
  ContentHandle DownloadDependencies(const std::vector<std::string>& keys);
  // Downloads as needed, checks and decodes the key's bundle.
  ContentHandle Load(const std::string& key);
  // Load() that fails unless the bundle is a picture (sprites by key).
  ContentHandle LoadImage(const std::string& key);
  void Release(ContentHandle& handle) { handle.Release(); }

  // Advances operations and runs completion callbacks; call once per frame
  // after the HTTP client's Pump().
  void Pump();
  // Assets currently held by handles.
  std::size_t LoadedCount() const;

 private:
  std::shared_ptr<SystemCore> core_;
};

}  // namespace platform::content

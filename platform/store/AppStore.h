#pragma once
// App-store intents (stand-in for Android intents to the Myket and Cafe Bazaar
// apps) and links handed to the system. Every intent is recorded. On the
// desktop a store page opens in the browser through the opener the engine sets
// (SDL_OpenURL), and only for a valid package id.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AppIntent {
  std::string action;   // "android.intent.action.VIEW" or "...EDIT"
  std::string data;     // the store's deep link
  std::string package;  // the app the intent is addressed to ("" = any)
};

class AppStore {
 public:
  struct Settings {
    std::string myketPackage = "ir.mservices.market";
    std::string bazaarPackage = "com.farsitel.bazaar";
    std::string myketAppPage = "https://myket.ir/app/";
    std::string bazaarAppPage = "https://cafebazaar.ir/app/";
    std::string myketSearchPage = "https://myket.ir/search/?query=";
    // Makes every intent fail, as a device without the store app would.
    bool intentsFail = false;
  };
  using UrlOpener = std::function<bool(const std::string& url)>;

  AppStore();
  explicit AppStore(Settings settings);
  void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

  // "ir.example.game": two or more dot-separated parts of letters, digits and
  // '_', each starting with a letter.
  static bool IsValidPackageId(std::string_view id);

  // False when the intent cannot be started (invalid id, no store app); the
  // caller then falls back as it sees fit.
  bool OpenMyketDetails(const std::string& packageId);
  bool OpenMyketComment(const std::string& packageId);
  bool OpenBazaarDetails(const std::string& packageId);
  // The Myket web search for a package (the browser fallback).
  bool OpenMyketSearch(const std::string& packageId);
  // A link handed to the system (support channels); http, https and tg only.
  bool OpenLink(const std::string& url);

  const std::vector<AppIntent>& Intents() const { return intents_; }
  const std::vector<std::string>& OpenedUrls() const { return opened_; }

 private:
  bool StartIntent(AppIntent intent, const std::string& packageId, const std::string& webPage);
  bool Open(const std::string& url);
  Settings settings_;
  UrlOpener opener_;
  std::vector<AppIntent> intents_;
  std::vector<std::string> opened_;
};

}  // namespace platform

/*
 * Turns store requests into recorded intents, and links into URLs for the opener. The details and
 * comment methods build a deep link for StartIntent, which checks the id, records the intent and,
 * with an opener set, opens the web page. The web search and plain links skip the intent and go
 * straight to Open.
 */
#include "platform/store/AppStore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {
namespace {

constexpr const char* kView = "android.intent.action.VIEW";
constexpr const char* kEdit = "android.intent.action.EDIT";

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

AppStore::AppStore() : AppStore(Settings{}) {}
AppStore::AppStore(Settings settings) : settings_(std::move(settings)) {}

bool AppStore::IsValidPackageId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  int parts = 0;
  std::size_t start = 0;
  while (start <= id.size()) {
    // With no dot left, find gives npos and min turns it into the id's size. "ir.app" gives [0,2)
    // and [3,6), then start is 7 and the loop ends; "ir." leaves start at its size, 3, so one more
    // pass meets an empty part and refuses it.
    const std::size_t end = std::min(id.find('.', start), id.size());
    const std::string_view part = id.substr(start, end - start);
    if (part.empty() || !IsLetter(part.front())) return false;
    for (char c : part)
      if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
    ++parts;
    start = end + 1;
  }
  return parts >= 2;
}

bool AppStore::StartIntent(AppIntent intent, const std::string& packageId,
                           const std::string& webPage) {
  if (!IsValidPackageId(packageId)) {
    engine::Log::Warning("App store: refusing an intent for an invalid package id");
    return false;
  }
  // Recorded before the failure check, so Intents() also holds intents that failed to start, but
  // none with an invalid id.
  intents_.push_back(intent);
  if (settings_.intentsFail) {
    engine::Log::Warning("App store: the intent ", intent.data, " could not be started");
    return false;
  }
  engine::Log::Info("App store: ", intent.action, " ", intent.data);
  if (opener_) Open(webPage + packageId);
  return true;
}

bool AppStore::Open(const std::string& url) {
  opened_.push_back(url);
  // Without an opener, recording the URL counts as success.
  return opener_ ? opener_(url) : true;
}

bool AppStore::OpenMyketDetails(const std::string& packageId) {
  return StartIntent({kView, "myket://details?id=" + packageId, settings_.myketPackage}, packageId,
                     settings_.myketAppPage);
}

bool AppStore::OpenMyketComment(const std::string& packageId) {
  return StartIntent({kView, "myket://comment?id=" + packageId, ""}, packageId,
                     settings_.myketAppPage);
}

bool AppStore::OpenBazaarDetails(const std::string& packageId) {
  return StartIntent({kEdit, "bazaar://details?id=" + packageId, settings_.bazaarPackage},
                     packageId, settings_.bazaarAppPage);
}

bool AppStore::OpenMyketSearch(const std::string& packageId) {
  if (!IsValidPackageId(packageId)) return false;
  return Open(settings_.myketSearchPage + packageId);
}

bool AppStore::OpenLink(const std::string& url) {
  // The cast keeps UTF-8 bytes above 127 from comparing as negative where char is signed, which
  // would refuse them as control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>') return false;
  const bool allowed =
      url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("tg://", 0) == 0;
  if (!allowed || url.size() < 8) {
    engine::Log::Warning("App store: refusing to open a link of an unknown kind");
    return false;
  }
  return Open(url);
}

}  // namespace platform

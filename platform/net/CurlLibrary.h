#pragma once
// libcurl, with the many libraries it brings, loaded when the first transfer
// starts rather than when the program starts. Its functions by their names
// without the "curl_" prefix.
//
//   const CurlLibrary& curl = Curl();
//   if (!curl.error.empty()) ...            // libcurl is not installed
//   CURL* easy = curl.easyInit();

#include <curl/curl.h>

#include <string>

namespace platform::net {

struct CurlLibrary {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_mime_init) mimeInit = nullptr;
  decltype(&curl_mime_addpart) mimeAddpart = nullptr;
  decltype(&curl_mime_name) mimeName = nullptr;
  decltype(&curl_mime_data) mimeData = nullptr;
  decltype(&curl_mime_filename) mimeFilename = nullptr;
  decltype(&curl_mime_type) mimeType = nullptr;
  decltype(&curl_mime_free) mimeFree = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_poll) multiPoll = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_cleanup) urlCleanup = nullptr;
  decltype(&curl_url_set) urlSet = nullptr;
  decltype(&curl_url_get) urlGet = nullptr;
  // Empty when every function is there and the library is initialised.
  std::string error;
};

// Loaded and initialised once, by whichever thread asks first.
const CurlLibrary& Curl();

}  // namespace platform::net

/*
 * Fills a table of libcurl functions from the shared library at run time and initialises libcurl
 * once. Load looks up each function and then starts the library; Curl() runs it on first use and
 * hands out the same table from then on. Callers must look at `error` before using a pointer.
 */
#include "platform/net/CurlLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace platform::net {

namespace {

CurlLibrary Load() {
  // Static, so the library object outlives this call and the pointers taken from it.
  static engine::SharedLibrary lib{"libcurl.so.4", "libcurl-gnutls.so.4"};
  CurlLibrary c;
  lib.Find(c.globalInit, "curl_global_init");
  lib.Find(c.easyInit, "curl_easy_init");
  lib.Find(c.easyCleanup, "curl_easy_cleanup");
  lib.Find(c.easySetopt, "curl_easy_setopt");
  lib.Find(c.easyGetinfo, "curl_easy_getinfo");
  lib.Find(c.easyStrerror, "curl_easy_strerror");
  lib.Find(c.free, "curl_free");
  lib.Find(c.mimeInit, "curl_mime_init");
  lib.Find(c.mimeAddpart, "curl_mime_addpart");
  lib.Find(c.mimeName, "curl_mime_name");
  lib.Find(c.mimeData, "curl_mime_data");
  lib.Find(c.mimeFilename, "curl_mime_filename");
  lib.Find(c.mimeType, "curl_mime_type");
  lib.Find(c.mimeFree, "curl_mime_free");
  lib.Find(c.multiInit, "curl_multi_init");
  lib.Find(c.multiCleanup, "curl_multi_cleanup");
  lib.Find(c.multiAddHandle, "curl_multi_add_handle");
  lib.Find(c.multiRemoveHandle, "curl_multi_remove_handle");
  lib.Find(c.multiPerform, "curl_multi_perform");
  lib.Find(c.multiPoll, "curl_multi_poll");
  lib.Find(c.multiInfoRead, "curl_multi_info_read");
  lib.Find(c.slistAppend, "curl_slist_append");
  lib.Find(c.slistFreeAll, "curl_slist_free_all");
  lib.Find(c.url, "curl_url");
  lib.Find(c.urlCleanup, "curl_url_cleanup");
  lib.Find(c.urlSet, "curl_url_set");
  lib.Find(c.urlGet, "curl_url_get");
  c.error = lib.error();
  // Initialised only when the lookups left no error, since globalInit could otherwise be null.
  if (c.error.empty() && c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    c.error = "libcurl cannot start";
  if (!c.error.empty()) engine::Log::Error("HTTP: ", c.error, "; no request can be sent");
  return c;
}

}  // namespace

const CurlLibrary& Curl() {
  // Other threads wait while the first one loads. A failed load is kept as well and not tried
  // again.
  static const CurlLibrary library = Load();
  return library;
}

}  // namespace platform::net

/*
 * Opens libcurl at run time and fills a table of function pointers from it. The first Get call
 * builds one static Loaded, whose constructor opens the library, looks up the symbols and then
 * runs curl's global initialisation. Later calls reuse that outcome, so a failure is logged once
 * and lasts for the process.
 */
#include "host/net/curl_library.h"

#include <dlfcn.h>

#include <string>

#include "host/log/log.h"

namespace host {
namespace {

template <class Function>
bool Bind(void* library, const char* name, Function& into) {
  // Function is deduced from the table's field, so the untyped address takes the signature curl's
  // header declares.
  into = reinterpret_cast<Function>(dlsym(library, name));
  return into != nullptr;
}

// The library's global state is made once and kept to the end of the process: tearing it
// down at exit would race transfers of clients that outlive main's locals.
struct Loaded {
  CurlLibrary api;
  bool ok = false;

  Loaded() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      // Reading dlerror also clears it, so the one result is kept for both the null test and the
      // message.
      const char* why = dlerror();
      Log::Error(std::string("The network library could not be loaded: ") + (why != nullptr ? why : "unknown"));
      return;
    }
    // The chain stops at the first missing symbol and leaves the later pointers null; ok is then
    // false and Get withholds the whole table.
    ok = Bind(library, "curl_global_init", api.global_init) &&
         Bind(library, "curl_easy_init", api.easy_init) && Bind(library, "curl_easy_setopt", api.easy_setopt) &&
         Bind(library, "curl_easy_getinfo", api.easy_getinfo) &&
         Bind(library, "curl_easy_cleanup", api.easy_cleanup) &&
         Bind(library, "curl_easy_strerror", api.easy_strerror) &&
         Bind(library, "curl_multi_init", api.multi_init) &&
         Bind(library, "curl_multi_add_handle", api.multi_add_handle) &&
         Bind(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
         Bind(library, "curl_multi_perform", api.multi_perform) && Bind(library, "curl_multi_poll", api.multi_poll) &&
         Bind(library, "curl_multi_wakeup", api.multi_wakeup) &&
         Bind(library, "curl_multi_info_read", api.multi_info_read) &&
         Bind(library, "curl_multi_cleanup", api.multi_cleanup) && Bind(library, "curl_url", api.url) &&
         Bind(library, "curl_url_set", api.url_set) && Bind(library, "curl_url_get", api.url_get) &&
         Bind(library, "curl_url_cleanup", api.url_cleanup) && Bind(library, "curl_free", api.free);
    if (ok) ok = api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ok) Log::Error("The network library is missing functions or could not start");
  }
};

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  static const Loaded loaded;  // thread-safe first use
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace host

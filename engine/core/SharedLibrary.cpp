#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* file, const char* shownName) : shownName_(shownName) {
  // The library's handle also finds the symbols of what it depends on.
  handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = shownName_ + " cannot be loaded: " + (why ? why : "?");
  }
}

void* SharedLibrary::Symbol(const char* symbol) {
  if (!handle_) return nullptr;
  void* found = dlsym(handle_, symbol);
  if (!found && error_.empty()) error_ = shownName_ + " lacks " + symbol;
  return found;
}

}  // namespace engine

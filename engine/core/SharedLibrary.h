#pragma once
// A shared library opened at run time (dlopen), for libraries with many
// dependencies of their own that the program loads only when first needed.
//
//   SharedLibrary lib("libSDL2_image-2.0.so.0", "SDL_image");
//   lib.Find(load, "IMG_Load_RW");
//   if (!lib.error().empty()) ...;   // not there, or lacking a function
//
// The library stays loaded for the rest of the process.

#include <string>

namespace engine {

class SharedLibrary {
 public:
  // `file` is the library's file (its soname); `shownName` names it in errors.
  SharedLibrary(const char* file, const char* shownName);

  // Sets `fn` to the library's function `symbol`, or to null with an error.
  template <typename F>
  void Find(F*& fn, const char* symbol) {
    fn = reinterpret_cast<F*>(Symbol(symbol));
  }
  // Empty while the library and everything asked of it was found.
  const std::string& error() const { return error_; }

 private:
  void* Symbol(const char* symbol);

  void* handle_ = nullptr;
  std::string shownName_;
  std::string error_;
};

}  // namespace engine

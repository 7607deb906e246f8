// A library's functions found at run time through the dynamic loader.
#include "screen/sdl/LoadedLibrary.h"

#include <dlfcn.h>

namespace screen {

bool LoadLibraryFunctions(const char* file, std::initializer_list<LibraryFunction> functions) {
  void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  for (const LibraryFunction& function : functions) {
    void* found = ::dlsym(library, function.Name());
    if (found == nullptr) return false;
    function.Set(found);
  }
  return true;
}

}  // namespace screen

// A library's functions found at run time through the dynamic loader (dlopen), for a desktop
// service of a POSIX system that the game can do without. The Windows build asks for none.
#pragma once

#include <initializer_list>
#include <type_traits>

namespace screen {

// One function to find: its name in the library, and the pointer that takes its address.
class LibraryFunction {
 public:
  template <typename Function>
  LibraryFunction(const char* name, Function& function)
      : name_(name), target_(&function), set_([](void* target, void* found) {
          *static_cast<Function*>(target) = reinterpret_cast<Function>(found);
        }) {
    static_assert(std::is_pointer_v<Function> &&
                  std::is_function_v<std::remove_pointer_t<Function>>);
  }

  const char* Name() const { return name_; }
  void Set(void* found) const { set_(target_, found); }

 private:
  const char* name_;
  void* target_;
  void (*set_)(void*, void*);
};

// Opens the shared library `file`, which then stays loaded for the whole run (another part of
// the process may use it too), and sets every one of `functions` from it. False where the
// library is not installed or lacks any of them; the pointers are then not to be called.
bool LoadLibraryFunctions(const char* file, std::initializer_list<LibraryFunction> functions);

}  // namespace screen

# What the Windows build (mingw-w64) adds to every target's flags and to the build tree: the
# root CMakeLists.txt includes it after declaring hanoi_flags.
enable_language(RC)  # the program's icon and manifest
# The programs' own main is where they start: SDL's would take its place.
target_compile_definitions(hanoi_flags INTERFACE SDL_MAIN_HANDLED)
# The program needs no DLL but SDL2's and Windows' own: the C++ runtime, libgcc and the
# threads library go into it.
target_link_options(hanoi_flags INTERFACE -static)
# Every program in one folder with SDL2.dll, as the zip has them, so that each runs as it is.
find_package(SDL2 REQUIRED)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
get_target_property(HANOI_SDL2_DLL SDL2::SDL2 IMPORTED_LOCATION_RELEASE)
if(NOT HANOI_SDL2_DLL)
  get_target_property(HANOI_SDL2_DLL SDL2::SDL2 IMPORTED_LOCATION)
endif()
file(COPY ${HANOI_SDL2_DLL} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

# The Windows program's own: app/CMakeLists.txt includes it for the Windows build once `hanoi`
# is declared.
# A program of the desktop, with no console window; its icon, manifest and version as
# resources.
set_target_properties(hanoi PROPERTIES WIN32_EXECUTABLE ON)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(icon_pngs)
foreach(size 16 32 48 64 128 256)
  list(APPEND icon_pngs ${PROJECT_SOURCE_DIR}/dist/icons/icon-${size}.png)
endforeach()
set(HANOI_ICO ${CMAKE_CURRENT_BINARY_DIR}/hanoi.ico)
set(HANOI_MANIFEST ${PROJECT_SOURCE_DIR}/dist/windows/hanoi.manifest)
add_custom_command(OUTPUT ${HANOI_ICO}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_ico.py ${HANOI_ICO} ${icon_pngs}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_ico.py ${icon_pngs})
include(${PROJECT_SOURCE_DIR}/dist/windows/Facts.cmake)
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/hanoi.rc.in hanoi.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/hanoi.rc PROPERTIES
  OBJECT_DEPENDS "${HANOI_ICO};${HANOI_MANIFEST}")
target_sources(hanoi PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/hanoi.rc)

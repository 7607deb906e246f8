# The toolchain of the fuzzer's preset: Debian's clang of the version cmake/debian.conf names.
include(${CMAKE_CURRENT_LIST_DIR}/Debian.cmake)
set(CMAKE_CXX_COMPILER clang++-${HANOI_DEBIAN_CLANG_VERSION})

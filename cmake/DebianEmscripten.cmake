# The toolchain of the browser edition's presets: Debian's Emscripten, whose linker runs Node.js
# with Debian's modules (cmake/debian.conf names both).
include(${CMAKE_CURRENT_LIST_DIR}/Debian.cmake)
set(ENV{NODE_PATH} ${HANOI_DEBIAN_EMSCRIPTEN_NODE_PATH})  # for the checks while configuring
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${HANOI_DEBIAN_EMSCRIPTEN_NODE_PATH})
include(${HANOI_DEBIAN_EMSCRIPTEN_TOOLCHAIN})

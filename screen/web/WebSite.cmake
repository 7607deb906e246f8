# The browser edition's build: the web backend as a library, and the page around a program.

set(HANOI_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

# The web backend and its start-up. Blocking logic waits through Asyncify; the two imports
# that suspend the program are named for it. Exceptions unwind as on the desktop.
add_library(screen_web STATIC
  ${HANOI_WEB_DIR}/WebBackend.cpp
  ${HANOI_WEB_DIR}/WebStartUp.cpp
)
target_link_libraries(screen_web PUBLIC screen_core)
target_link_options(screen_web INTERFACE
  -fexceptions
  -sASYNCIFY
  "SHELL:-s ASYNCIFY_IMPORTS=[hanoi_web_wait_key,hanoi_web_wait_frame]"
  -sASYNCIFY_STACK_SIZE=16384
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  "SHELL:--js-library ${HANOI_WEB_DIR}/library_web.js"
)
set_property(TARGET screen_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${HANOI_WEB_DIR}/library_web.js)

# Makes `target` (an executable over screen_web) a page in `site_dir`: its .js and .wasm, the
# page, the icons, the manifest and the service worker. `keypad` is the keypad's HTML, or "".
function(hanoi_add_web_site target site_dir keypad)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site_dir})
  set(icons "")
  foreach(size 192 512)
    add_custom_command(OUTPUT ${site_dir}/icon-${size}.png
      COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:icon_png> ${size} ${site_dir}/icon-${size}.png
      DEPENDS icon_png
      COMMENT "The ${size} pixel icon of ${target}")
    list(APPEND icons ${site_dir}/icon-${size}.png)
  endforeach()
  set(keypad_option "")
  if(keypad)
    set(keypad_option -DKEYPAD=${keypad})
  endif()
  add_custom_command(OUTPUT ${site_dir}/index.html ${site_dir}/sw.js ${site_dir}/manifest.webmanifest
                            ${site_dir}/page.js
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${HANOI_WEB_DIR} -DSITE=${site_dir} -DPROGRAM=${target}
            ${keypad_option} -P ${HANOI_WEB_DIR}/MakeSite.cmake
    DEPENDS ${target} ${icons} ${keypad} ${HANOI_WEB_DIR}/MakeSite.cmake
            ${HANOI_WEB_DIR}/index.html.in ${HANOI_WEB_DIR}/page.js
            ${HANOI_WEB_DIR}/sw.js.in ${HANOI_WEB_DIR}/manifest.webmanifest.in
    COMMENT "The page of ${target} in ${site_dir}")
  add_custom_target(${target}_site ALL DEPENDS ${site_dir}/index.html ${site_dir}/sw.js)
endfunction()

# Puts the page around a program built for the web into its folder, beside the program's .js and
# .wasm: index.html, page.js, the program's icons, the web app manifest and the service worker,
# whose cache is named after a digest of every file it keeps. The page's words are the program's
# own texts, from the build's description of the program (facts.json). Run as
#   cmake -DSOURCE=<screen/web> -DSITE=<folder> -DPROGRAM=<name> -DICONS=<icon-192.png;icon-512.png>
#         -DFACTS=<facts.json> -P MakeSite.cmake
cmake_minimum_required(VERSION 3.25)

set(page_template "${SOURCE}/index.html.in")
file(READ "${page_template}" page)
string(REPLACE "@PROGRAM@" "${PROGRAM}" page "${page}")
# Each @name@ is the text of that name in the table of the program's own language, Japanese.
file(READ "${FACTS}" facts)
string(JSON texts GET "${facts}" texts ja)
string(REGEX MATCHALL "@[a-z_]+@" names "${page}")
list(REMOVE_DUPLICATES names)
foreach(placeholder IN LISTS names)
  string(REPLACE "@" "" name "${placeholder}")
  string(JSON text GET "${texts}" ${name})
  foreach(special IN ITEMS "&;&amp;" "<;&lt;" ">;&gt;" "\";&quot;")
    list(GET special 0 character)
    list(GET special 1 entity)
    string(REPLACE "${character}" "${entity}" text "${text}")
  endforeach()
  string(REPLACE "${placeholder}" "${text}" page "${page}")
endforeach()
file(WRITE "${SITE}/index.html" "${page}")
file(COPY "${SOURCE}/page.js" ${ICONS} DESTINATION "${SITE}")
file(READ "${SOURCE}/manifest.webmanifest.in" manifest)
string(REPLACE "@PROGRAM@" "${PROGRAM}" manifest "${manifest}")
file(WRITE "${SITE}/manifest.webmanifest" "${manifest}")

set(files index.html page.js ${PROGRAM}.js ${PROGRAM}.wasm manifest.webmanifest icon-192.png icon-512.png)
set(digests "")
set(listed "'./'")
foreach(name IN LISTS files)
  if(NOT EXISTS "${SITE}/${name}")
    message(FATAL_ERROR "${SITE}/${name} is missing")
  endif()
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND listed ", '${name}'")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 16 digest)
file(READ "${SOURCE}/sw.js.in" worker)
string(REPLACE "@CACHE@" "${PROGRAM}-${digest}" worker "${worker}")
string(REPLACE "@FILES@" "${listed}" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")

# Reads cmake/debian.conf into HANOI_DEBIAN_<NAME> variables, for the presets' toolchain files.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian.conf hanoi_debian_lines REGEX "^[A-Z_0-9]+=")
foreach(line IN LISTS hanoi_debian_lines)
  string(REGEX MATCH "^([A-Z_0-9]+)=(.*)$" _ "${line}")
  set(HANOI_DEBIAN_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

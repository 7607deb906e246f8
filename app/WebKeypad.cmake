# Writes the on-page keypad of the browser edition: one button for each key the game reads,
# labelled with the game's own words for it where the picture shows them (game/Texts.h): the
# peg labels, the menu, the cancel of the destination prompt and the two halves of the replay's
# notice. Run as
#   cmake -DTEXTS=<game/Texts.h> -DOUTPUT=<keypad.html> -P WebKeypad.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${TEXTS}" texts)

function(game_text name out)
  if(NOT texts MATCHES "${name} = \"([^\"]*)\"")
    message(FATAL_ERROR "${TEXTS}: no text ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

game_text(kLabel1 peg1)
game_text(kLabel2 peg2)
game_text(kLabel3 peg3)
game_text(kMenuReplay replay)
game_text(kMenuUndo undo)
game_text(kMenuRestart restart)
game_text(kMenuDiskCount disk_count)
game_text(kMenuQuit quit)
game_text(kDestinationPrompt4 cancel)
string(STRIP "${cancel}" cancel)
# "リターンキーで中断　スペースキーで停止／再開": Return's half, then the space's, apart at the
# full-width blank.
game_text(kReplayNotice notice)
string(FIND "${notice}" "　" blank)
if(blank LESS 0)
  message(FATAL_ERROR "${TEXTS}: the replay notice has no full-width blank")
endif()
string(SUBSTRING "${notice}" 0 ${blank} return_label)
math(EXPR after "${blank} + 3")  # the blank is three bytes of UTF-8
string(SUBSTRING "${notice}" ${after} -1 space_label)

# The key's character (as a number) and its label, in the keypad's order: three to a row.
set(keys
  49 "${peg1}" 50 "${peg2}" 51 "${peg3}"
  52 "4" 53 "${replay}" 54 "${undo}"
  55 "${restart}" 56 "${disk_count}" 57 "${quit}"
  48 "${cancel}" 13 "${return_label}" 32 "${space_label}")

set(html "")
list(LENGTH keys count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET keys ${i} key)
  list(GET keys ${j} label)
  string(REPLACE "&" "&amp;" label "${label}")
  string(REPLACE "<" "&lt;" label "${label}")
  # One character (a digit): shown larger.
  string(LENGTH "${label}" bytes)
  set(class "")
  if(bytes LESS_EQUAL 3)
    set(class " class=\"single\"")
  endif()
  string(APPEND html
    "      <button type=\"button\" tabindex=\"-1\" data-key=\"${key}\"${class}>${label}</button>\n")
endforeach()
file(WRITE "${OUTPUT}" "${html}")

# Runs the facts tool (PROGRAM, under EMULATOR when given: its words apart by "|") and writes what
# it prints to OUTPUT. Run as
#   cmake -DEMULATOR=<node|wine|> -DPROGRAM=<hanoi_facts> -DOUTPUT=<facts.json> -P WriteFacts.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" command "${EMULATOR}")
list(APPEND command "${PROGRAM}")
execute_process(COMMAND ${command} OUTPUT_VARIABLE facts RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT facts MATCHES "^{")
  message(FATAL_ERROR "${PROGRAM} wrote no facts (${result})")
endif()
file(WRITE "${OUTPUT}" "${facts}")

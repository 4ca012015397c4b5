# cmake -DINPUT=<object> -DOUTPUT=<object> -DNM=<nm> -DOBJCOPY=<objcopy> -P HideNames.cmake
#
# Makes every strong global symbol that the object defines local, but the C
# interface's (stricomp, stricomp_*). Weak and unique symbols (inline
# functions and template instances in COMDAT groups) stay as they are: the
# linker may keep another program's copy of such a group instead, and the
# object's references must then still find it.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} --defined-only --extern-only ${INPUT}
  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" symbols "${symbols}")
set(hidden "")
foreach(line IN LISTS symbols)
  if(line MATCHES "^[0-9a-f]* [TDBRC] (.+)$")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^stricomp(_.*)?$")
      string(APPEND hidden "${name}\n")
    endif()
  endif()
endforeach()
file(WRITE ${OUTPUT}.hidden "${hidden}")
execute_process(COMMAND ${OBJCOPY} --localize-symbols=${OUTPUT}.hidden ${INPUT} ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)

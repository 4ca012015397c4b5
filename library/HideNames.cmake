# cmake -DINPUT=<object> -DOUTPUT=<object> -DNM=<nm> -DOBJCOPY=<objcopy> -P HideNames.cmake
#
# Makes every global symbol that the object defines local, but the C
# interface's (stricomp, stricomp_*), so that a program linking the static
# library keeps its own names, whatever they are. Weak and unique symbols
# (inline functions, template instances, inline variables) are weakened and
# then localized too; their COMDAT groups are dissolved first, because the
# linker could otherwise keep another object's copy of a group and leave the
# object's now local references pointing into a discarded section.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} --defined-only --extern-only ${INPUT}
  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" symbols "${symbols}")
set(hidden "")
foreach(line IN LISTS symbols)
  if(line MATCHES "^[0-9a-f]* [A-Za-z] (.+)$")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^stricomp(_.*)?$")
      string(APPEND hidden "${name}\n")
    endif()
  endif()
endforeach()
file(WRITE ${OUTPUT}.hidden "${hidden}")
execute_process(COMMAND ${OBJCOPY} --remove-section=.group --weaken-symbols=${OUTPUT}.hidden ${INPUT} ${OUTPUT}.weak
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${OBJCOPY} --localize-symbols=${OUTPUT}.hidden ${OUTPUT}.weak ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)

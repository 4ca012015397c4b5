# cmake -DLIBRARY=<libstricomp.so.N> -DNM=<nm> -DSONAME=<soname> -DPACKAGE=<package>
#       -DDEVELOPMENT_PACKAGE=<its -dev package> -DVERSION=<version> -DOUTPUT=<symbols file> -P WriteSymbolsFile.cmake
#
# The Debian symbols file of the shared library: every name it exports, each
# needing this version or a later one, read from the library as linked.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} --dynamic --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" symbols "${symbols}")
set(text "${SONAME} ${PACKAGE} #MINVER#\n* Build-Depends-Package: ${DEVELOPMENT_PACKAGE}\n")
set(names "")
foreach(line IN LISTS symbols)
  if(line MATCHES "^[0-9a-f]+ [A-Za-z] (.+)$")
    list(APPEND names "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT names)
foreach(name IN LISTS names)
  string(APPEND text " ${name}@Base ${VERSION}\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")

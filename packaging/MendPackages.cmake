# Run by cpack after the packages are made (CPACK_POST_BUILD_SCRIPTS), to
# mend two things CPack 3.25 cannot be told:
#
# - It writes a postinst and a postrm that call ldconfig into every package
#   with a shared object under /usr/lib. Debian runs ldconfig through dpkg's
#   trigger instead: libstricomp1 carries "activate-noawait ldconfig", and the
#   program's private libraries lie in a folder ldconfig never reads. The two
#   scripts, which hold nothing else, are taken out.
# - Its -dbgsym packages list absolute paths in md5sums and have no document
#   folder. The folder becomes a link to the one of the package the symbols
#   belong to, as Debian's own dbgsym packages have it.
# - It leaves the compiler's .comment in the binaries and the debug
#   information in the static library, which Debian strips (the shared
#   objects' goes to the -dbgsym packages).
# Every package's sums are then written anew.
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(MD5SUM md5sum REQUIRED)
find_program(OBJCOPY objcopy REQUIRED)
find_program(FILE_PROGRAM file REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${DPKG_DEB} --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  foreach(script postinst postrm)
    if(EXISTS ${tree}/DEBIAN/${script})
      file(READ ${tree}/DEBIAN/${script} text)
      string(REGEX REPLACE "#!/bin/sh\n+set -e\n+if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then\n\tldconfig\nfi\n*" "" rest "${text}")
      if(NOT rest STREQUAL "")
        message(FATAL_ERROR "${package}: ${script} does more than call ldconfig:\n${text}")
      endif()
      file(REMOVE ${tree}/DEBIAN/${script})
    endif()
  endforeach()
  if(package MATCHES "([^/]+)-dbgsym_[^/]+\\.ddeb$")
    set(owner ${CMAKE_MATCH_1})
    file(MAKE_DIRECTORY ${tree}/usr/share/doc)
    file(CREATE_LINK ${owner} ${tree}/usr/share/doc/${owner}-dbgsym SYMBOLIC)
  else()
    file(GLOB_RECURSE files LIST_DIRECTORIES false ${tree}/usr/*)
    foreach(binary IN LISTS files)
      execute_process(COMMAND ${FILE_PROGRAM} -b ${binary} OUTPUT_VARIABLE kind)
      if(kind MATCHES "^ELF" AND NOT IS_SYMLINK ${binary})
        execute_process(COMMAND ${OBJCOPY} --remove-section=.comment ${binary} COMMAND_ERROR_IS_FATAL ANY)
      elseif(binary MATCHES "\\.a$")
        execute_process(COMMAND ${OBJCOPY} --strip-debug --remove-section=.comment ${binary} COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
  set(summed "")
  foreach(file IN LISTS files)
    if(NOT IS_SYMLINK ${tree}/${file})
      list(APPEND summed ${file})
    endif()
  endforeach()
  list(SORT summed)
  execute_process(COMMAND ${MD5SUM} ${summed} WORKING_DIRECTORY ${tree}
    OUTPUT_FILE ${tree}/DEBIAN/md5sums COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${DPKG_DEB} --root-owner-group -Zxz --build ${tree} ${package}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()

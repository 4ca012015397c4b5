# Run by cpack after installing and before packaging (CPACK_PRE_BUILD_SCRIPTS).
#
# The program finds its private libraries through "$ORIGIN/../lib/dovizuravu",
# which keeps an installed tree movable; but the loader learns $ORIGIN of a
# program from /proc, so in a root or container without /proc the program
# could not start. In the package, whose place is fixed, the path is absolute.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/DovIZuraVU ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/DovIZuraVU)
if(NOT programs)
  message(FATAL_ERROR "No DovIZuraVU under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  file(RPATH_CHANGE FILE ${program} OLD_RPATH "$ORIGIN/${CPACK_DOVI_PRIVATE_DIR_FROM_BINDIR}"
       NEW_RPATH "${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_DOVI_INSTALL_PRIVATE_DIR}")
endforeach()

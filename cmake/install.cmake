# Where `cmake --install` and the package put things: ddhost in bin/, the component module in a
# folder of its own under lib/ (ddhost finds it there relative to its own folder), the documents
# in share/doc/<package>/ and the manual page in share/man/man1/.
set(DDC_PACKAGE_NAME tavorin-ddc)
set(CMAKE_INSTALL_DOCDIR "share/doc/${DDC_PACKAGE_NAME}" CACHE PATH
    "Read-only architecture-independent documentation (DATAROOTDIR/doc/${DDC_PACKAGE_NAME})")
include(GNUInstallDirs)
set(DDC_INSTALL_MODULEDIR "${CMAKE_INSTALL_LIBDIR}/ddc" CACHE PATH
    "Where the component module is installed (relative to the prefix)")
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${DDC_INSTALL_MODULEDIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR and DDC_INSTALL_MODULEDIR must be relative to the "
                      "prefix: an installed ddhost finds its module relative to its own folder")
endif()
# The module's folder as seen from ddhost's, whatever the prefix.
file(RELATIVE_PATH DDC_MODULEDIR_FROM_BINDIR "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${DDC_INSTALL_MODULEDIR}")

# The documents keep their places relative to each other, so that their links still work.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.md"
        PATTERN "*.png")

# A Debian package of what `cmake --install` installs: ddhost, the component module, the manual
# page and the documents. Its Depends are what dpkg-shlibdeps finds the programs need (the C and
# C++ runtimes; also the sanitizers' runtimes when made from a sanitized build). Making it needs
# dpkg-dev and file:
#
#   cmake --workflow --preset package        # build/release/tavorin-ddc_<version>_<arch>.deb
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DDC_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavorin DDC maintainers")
set(DDC_PACKAGE_MAINTAINER "Tavorin DDC maintainers <tavorin-ddc@example.invalid>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${DDC_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "HART device-type component for the Tavorin / 40 Coriolis flowmeter, with ddhost")
# CPack puts the summary above this as the description's first line.
set(CPACK_PACKAGE_DESCRIPTION
    "The device-type component of the Coriolis mass flowmeter Tavorin / 40 as a loadable
in-process server module, and ddhost, a command-line host that loads it, dumps its
computed data model, shows its menu tree and runs its methods against a simulated
device, locally or over HART-IP.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Only what `cmake --install` installs, under /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# `make package` (or cpack in the build folder): a Debian package of everything `cmake --install`
# installs, placed under /usr as Debian wants it whatever the build's own install prefix is.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvelingtop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Whatever the builder's umask: the folders must be readable by everyone.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check the local links in a folder of HTML pages")
# The summary is the synopsis line; CPack puts this long description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zarvelingtop reads every HTML page of a folder, finds the HREF, SRC and
BACKGROUND values in it, and writes each one that names a missing local file,
with the page that names it, into the report NotZarvelingtop.txt in the folder.
.
It comes as a small window program with a Dutch interface (zarvelingtop) and
as a command-line checker for scripts (zarvelingtop-cli).")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zarvelingtop developers <${ZARVELINGTOP_PROGRAM_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZARVELINGTOP_MAKER_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The library dependencies are read from the programs by dpkg-shlibdeps (package dpkg-dev). Qt
# loads the window system's plugin at run time, which no binary names: the window cannot open
# without it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)

# zarvelingtop_<version>_<architecture>.deb, the architecture as dpkg names the build machine's.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)

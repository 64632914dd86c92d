# `make package` (or cpack in the build folder): two Debian packages of what `cmake --install`
# installs, placed under /usr as Debian wants it whatever the build's own install prefix is:
# zarvelingtop-cli (the component cli: the command-line checker, its manual page and completion,
# without Qt, for a CI image) and zarvelingtop (the component window: the window program, its
# desktop entry, icon and manual page). The window has its own copy of the core, so it needs
# nothing of the other package. Both have the project's version, which --version shows too.

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli window)
set(CPACK_PACKAGE_NAME zarvelingtop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Whatever the builder's umask: the folders must be readable by everyone.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME zarvelingtop-cli)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME zarvelingtop)
# The summary is the synopsis line; CPack puts the description below it.
set(CPACK_COMPONENT_CLI_DESCRIPTION "check the local links in a folder of HTML pages (command line)
Zarvelingtop reads every HTML page of a folder, finds the link values in it,
and writes each one that names a missing local file, with the page that names
it, into a report.
.
This is the command-line checker, zarvelingtop-cli, for scripts and CI: a
config file, ignore rules, the report where CI wants it, the formats that CI
systems show (GitHub annotations, SARIF, JUnit XML) and only the pages that
changed. It needs no graphical libraries.")
set(CPACK_COMPONENT_WINDOW_DESCRIPTION "check the local links in a folder of HTML pages (window)
Zarvelingtop reads every HTML page of a folder, finds the HREF, SRC and
BACKGROUND values in it, and writes each one that names a missing local file,
with the page that names it, into the report NotZarvelingtop.txt in the folder.
.
This is the small window program with a Dutch interface, zarvelingtop. The
command-line checker is in the package zarvelingtop-cli.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zarvelingtop developers <${ZARVELINGTOP_PROGRAM_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZARVELINGTOP_MAKER_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The library dependencies are read from the programs by dpkg-shlibdeps (package dpkg-dev). Qt
# loads the window system's plugin at run time, which no binary names: the window cannot open
# without it. It shows its texts in Liberation Sans where that is there, and Qt's own dialog
# texts in Dutch with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")

# NAME_<version>_<architecture>.deb, the architecture as dpkg names the build machine's.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)

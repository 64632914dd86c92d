# Cross-builds 32-bit Windows programs with Debian's mingw-w64 (the posix flavour, whose C++
# library has std::thread). Use: cmake --toolchain cmake/toolchains/mingw-w64-i686.cmake
set(ZARVELINGTOP_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# Cross-builds 64-bit Windows programs with Debian's mingw-w64 (the posix flavour, whose C++
# library has std::thread). Use: cmake --toolchain cmake/toolchains/mingw-w64-x86_64.cmake
set(ZARVELINGTOP_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

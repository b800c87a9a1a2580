# Cross-builds for 64-bit Windows with MinGW-w64 (posix threads, which Qt needs). VU_WINDOWS_PREFIX holds
# the Windows Qt and libraries that scripts/windows-toolchain builds; Qt's tools are the build machine's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

if(NOT VU_WINDOWS_PREFIX)
  set(VU_WINDOWS_PREFIX $ENV{HOME}/.cache/vu-rozid/windows)
endif()
# Try-compiles and Qt's own configure run in new CMake scopes; let them see the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VU_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple} ${VU_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# MinGW's zlib has an import library but no DLL.
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)

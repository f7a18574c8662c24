# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, posix thread model
# (std::thread and QThread need it). Used to build Qt and libarchive into the
# Windows cache and, through Qt's own toolchain file, the program itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR ${_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the MinGW sysroot and from the cache prefix
# (SORTILUX_WIN_PREFIX in the environment), never from the Linux system.
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
if(DEFINED ENV{SORTILUX_WIN_PREFIX})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{SORTILUX_WIN_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers, the
# posix thread model (std::thread and Qt need it; it brings libwinpthread-1.dll).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZENDALY_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ZENDALY_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZENDALY_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZENDALY_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${ZENDALY_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZENDALY_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# The Windows SDK folder (Qt, ICU, libical, GoogleTest built for Windows) is
# searched before the compiler's own root; programs come from the host.
if(DEFINED ENV{ZENDALY_WINDOWS_SDK} AND NOT ZENDALY_WINDOWS_SDK)
  set(ZENDALY_WINDOWS_SDK "$ENV{ZENDALY_WINDOWS_SDK}")
endif()
set(CMAKE_FIND_ROOT_PATH ${ZENDALY_WINDOWS_SDK} /usr/${ZENDALY_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Try-compiles need the SDK folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZENDALY_WINDOWS_SDK)
# ICU and libical are found through pkg-config: only the SDK's own .pc files.
if(ZENDALY_WINDOWS_SDK)
  set(ENV{PKG_CONFIG_LIBDIR} "${ZENDALY_WINDOWS_SDK}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# Windows x64 from Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix): the posix
# flavour, whose libstdc++ has std::thread and std::mutex. The programs it
# builds run here under Wine, which is the emulator of ctest and of the tests'
# discovery:
#   cmake -S . -B build-windows --toolchain cmake/toolchains/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUELLSTONE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUELLSTONE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUELLSTONE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUELLSTONE_MINGW_TRIPLE}-windres)

# Libraries and headers only from the target's tree; tools from the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${QUELLSTONE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every Wine run of the build shares one 64-bit prefix inside the build folder,
# made once by the build (cmake/Windows.cmake).
find_program(QUELLSTONE_WINE wine)
set(QUELLSTONE_WINEPREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH "The Wine prefix of the tests")
if(QUELLSTONE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${QUELLSTONE_WINEPREFIX})
  # The test programs' runner, which starts one again that Wine ended before it ran.
  set(QUELLSTONE_TEST_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-test-run.sh ${QUELLSTONE_WINEPREFIX})
endif()

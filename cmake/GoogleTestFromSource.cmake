# GoogleTest for a cross build: Debian's googletest sources built with the
# cross compiler; it names its targets GTest::gtest and GTest::gtest_main, as
# find_package(GTest) does.
set(QUELLSTONE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${QUELLSTONE_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${QUELLSTONE_GOOGLETEST_SOURCE}: "
                      "install Debian's googletest package")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# On Windows GoogleTest uses the system's threads; winpthread would only add weight.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${QUELLSTONE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The header-only libraries for the cross builds (WebAssembly, Windows). Their
# compilers must not see the host's /usr/include (its C and C++ headers are the
# host's, not the target's), so a folder in the build holds links to just these.
find_path(QUELLSTONE_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(QUELLSTONE_FMT_DIR fmt/format.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(QUELLSTONE_CLI11_DIR CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(QUELLSTONE_HOST_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${QUELLSTONE_HOST_INCLUDE}")
file(CREATE_LINK "${QUELLSTONE_NLOHMANN_DIR}/nlohmann" "${QUELLSTONE_HOST_INCLUDE}/nlohmann" SYMBOLIC)
file(CREATE_LINK "${QUELLSTONE_FMT_DIR}/fmt" "${QUELLSTONE_HOST_INCLUDE}/fmt" SYMBOLIC)
file(CREATE_LINK "${QUELLSTONE_CLI11_DIR}/CLI" "${QUELLSTONE_HOST_INCLUDE}/CLI" SYMBOLIC)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QUELLSTONE_HOST_INCLUDE}")
add_library(fmt::fmt-header-only INTERFACE IMPORTED)
set_target_properties(fmt::fmt-header-only PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QUELLSTONE_HOST_INCLUDE}"
  INTERFACE_COMPILE_DEFINITIONS "FMT_HEADER_ONLY=1")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QUELLSTONE_HOST_INCLUDE}")

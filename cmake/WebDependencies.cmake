# The header-only libraries for the WebAssembly build. Emscripten's compiler
# must not see the host's /usr/include (its C and C++ headers are the host's,
# not WebAssembly's), so a folder in the build holds links to just these two.
find_path(QUELLSTONE_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(QUELLSTONE_FMT_DIR fmt/format.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(QUELLSTONE_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${QUELLSTONE_WEB_INCLUDE}")
file(CREATE_LINK "${QUELLSTONE_NLOHMANN_DIR}/nlohmann" "${QUELLSTONE_WEB_INCLUDE}/nlohmann" SYMBOLIC)
file(CREATE_LINK "${QUELLSTONE_FMT_DIR}/fmt" "${QUELLSTONE_WEB_INCLUDE}/fmt" SYMBOLIC)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QUELLSTONE_WEB_INCLUDE}")
add_library(fmt::fmt-header-only INTERFACE IMPORTED)
set_target_properties(fmt::fmt-header-only PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QUELLSTONE_WEB_INCLUDE}"
  INTERFACE_COMPILE_DEFINITIONS "FMT_HEADER_ONLY=1")

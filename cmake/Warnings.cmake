# Warnings for our own targets only: link quellstone_warnings, never Qt's or
# GoogleTest's own code.
add_library(quellstone_warnings INTERFACE)
target_compile_options(quellstone_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  $<$<BOOL:${QUELLSTONE_WERROR}>:-Werror>)

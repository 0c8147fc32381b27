# The downloads come out the same, byte for byte, whoever builds them and in
# whichever folder: in a release build, what the compiler writes down of a
# path (__FILE__, and debug information where there is any) starts at the
# checkout or the build folder, never above it. The other builds keep the
# full paths, where debuggers find the sources by them.
add_compile_options(
  "$<$<CONFIG:Release>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
  "$<$<CONFIG:Release>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")

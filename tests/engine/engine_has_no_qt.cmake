# The engine stays plain C++: no Qt header in its sources and no Qt target in
# its build, so the command-line simulator and the benchmarks never pull Qt in.
file(GLOB_RECURSE sources "${ENGINE_DIR}/*.h" "${ENGINE_DIR}/*.cpp")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" qt_includes REGEX "#[ \t]*include[ \t]*[<\"]Q")
  if(qt_includes)
    message(FATAL_ERROR "${source} includes Qt: ${qt_includes}")
  endif()
endforeach()
file(STRINGS "${ENGINE_DIR}/CMakeLists.txt" qt_links REGEX "Qt[0-9]*::")
if(qt_links)
  message(FATAL_ERROR "the engine links Qt: ${qt_links}")
endif()

# What a Windows build adds: programs that need no DLL beyond the system's, the
# resources a program carries (version, icon, manifest), and the Wine prefix
# its tests share when the build runs on Linux.

enable_language(RC)

# libstdc++, libgcc and winpthread linked in: the programs import only the
# system's DLLs. No time of linking in the header either, so that two builds
# of one commit are the same bytes; the strip of packing writes the commit's
# time there instead (SOURCE_DATE_EPOCH, see scripts/lib/release.sh).
add_link_options(-static -Wl,--no-insert-timestamp)

# GCC cannot align the stack to 32 bytes on 64-bit Windows, yet upstream GCC
# spills 256-bit vectors there with aligned moves, which fault at run time.
# Debian's MinGW-w64 compiler is patched to emit unaligned moves; for any other,
# the assembler encodes every aligned vector move as an unaligned one (as fast
# on data that happens to be aligned), so the AVX2 kernels are safe.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wa,-muse-unaligned-vector-move>)

set(QUELLSTONE_WINDOWS_DIR ${PROJECT_SOURCE_DIR}/packaging/windows)
set(QUELLSTONE_WINDOWS_OUT ${CMAKE_BINARY_DIR}/windows)
set(QUELLSTONE_PUBLISHER "The Quellstone Simulator developers")
set(QUELLSTONE_PRODUCT "Quellstone Simulator")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QUELLSTONE_COPYRIGHT REGEX "^Copyright ")
# What Explorer says of each program.
set(QUELLSTONE_SIM_DESCRIPTION "Quellstone Simulator on the command line")
set(QUELLSTONE_APP_DESCRIPTION "Quellstone Simulator")

# The icon at the sizes Windows picks from: 16 to 48 px as bitmaps, 256 px as
# PNG, as Explorer expects it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(QUELLSTONE_ICO ${QUELLSTONE_WINDOWS_OUT}/quellstone.ico)
set(QUELLSTONE_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/org.quellstone.Simulator.svg)
set(render_commands "")
set(ico_images "")
foreach(size 16 32 48 256)
  set(png ${QUELLSTONE_WINDOWS_OUT}/icon-${size}.png)
  list(APPEND render_commands
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${QUELLSTONE_ICON_SVG})
  if(size EQUAL 256)
    list(APPEND ico_images --raw=${png})
  else()
    list(APPEND ico_images ${png})
  endif()
endforeach()
add_custom_command(OUTPUT ${QUELLSTONE_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELLSTONE_WINDOWS_OUT}
  ${render_commands}
  COMMAND ${ICOTOOL} --create --output=${QUELLSTONE_ICO} ${ico_images}
  DEPENDS ${QUELLSTONE_ICON_SVG} VERBATIM)
add_custom_target(quellstone_windows_icon DEPENDS ${QUELLSTONE_ICO})

# The manifest of the program with windows: sharp at any monitor's DPI, the
# current look of the common controls, and no elevation.
set(QUELLSTONE_MANIFEST ${QUELLSTONE_WINDOWS_OUT}/quellstone.exe.manifest)
configure_file(${QUELLSTONE_WINDOWS_DIR}/quellstone.exe.manifest.in ${QUELLSTONE_MANIFEST} @ONLY)

# Compiles into `target` its version resource, saying `description`, and with
# ICON the icon, with MANIFEST the manifest above:
#   quellstone_add_windows_resources(quellstone DESCRIPTION "Quellstone Simulator" ICON MANIFEST)
function(quellstone_add_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ICON;MANIFEST" "DESCRIPTION" "")
  if(NOT arg_DESCRIPTION)
    message(FATAL_ERROR "quellstone_add_windows_resources(${target}): DESCRIPTION missing")
  endif()
  set(QUELLSTONE_FILE_DESCRIPTION "${arg_DESCRIPTION}")
  set(QUELLSTONE_EXE_NAME "${target}")
  set(QUELLSTONE_RC_ICON "")
  set(QUELLSTONE_RC_MANIFEST "")
  set(depends "")
  if(arg_ICON)
    set(QUELLSTONE_RC_ICON "1 ICON \"${QUELLSTONE_ICO}\"")
    list(APPEND depends ${QUELLSTONE_ICO})
    add_dependencies(${target} quellstone_windows_icon)
  endif()
  if(arg_MANIFEST)
    set(QUELLSTONE_RC_MANIFEST "1 RT_MANIFEST \"${QUELLSTONE_MANIFEST}\"")
    list(APPEND depends ${QUELLSTONE_MANIFEST})
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${QUELLSTONE_WINDOWS_DIR}/resources.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${depends}")
  target_sources(${target} PRIVATE ${rc})
endfunction()

# The tests' Wine prefix (see the toolchain file), made once by the build: the
# tests' discovery runs each test program under Wine as soon as it is linked.
if(QUELLSTONE_BUILD_TESTS AND CMAKE_CROSSCOMPILING)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The tests of a Windows build run under Wine: install wine, "
                        "or configure with -DQUELLSTONE_BUILD_TESTS=OFF")
  endif()
  # Its windows are left to Wine, not to a window manager: with none under Xvfb,
  # Wine would wait two seconds for one each time a window hides.
  add_custom_command(OUTPUT ${QUELLSTONE_WINEPREFIX}/system.reg
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${CMAKE_CROSSCOMPILING_EMULATOR}
            reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f
    COMMENT "Making the tests' Wine prefix" VERBATIM)
  add_custom_target(quellstone_wine_prefix DEPENDS ${QUELLSTONE_WINEPREFIX}/system.reg)
endif()

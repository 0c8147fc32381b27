# Signs every program CPack has staged for the package it is making (run by
# CPack as a pre-build script, after stripping): the package then holds the
# signed programs.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*.exe")
if(NOT programs)
  message(FATAL_ERROR "sign-staged.cmake: no program to sign in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND sh ${CPACK_QUELLSTONE_DIR}/sign.sh ${program} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "signing ${program} failed")
  endif()
endforeach()

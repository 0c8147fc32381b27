# Read by CPack for each package it makes (CPACK_PROJECT_CONFIG_FILE), when it
# makes it: the installer's own name (the zip keeps the one CMakeLists.txt
# gives), and signing, switched on by a key in the environment (sign.sh).
if(CPACK_GENERATOR STREQUAL "NSIS64")
  set(CPACK_PACKAGE_FILE_NAME quellstone-${CPACK_PACKAGE_VERSION}-setup)
endif()

if(NOT "$ENV{QUELLSTONE_SIGN_PKCS12}" STREQUAL "")
  # The programs, once stripped and before they are packed; then, through
  # makensis, the uninstaller and the installer.
  set(CPACK_PRE_BUILD_SCRIPTS ${CPACK_QUELLSTONE_DIR}/sign-staged.cmake)
  set(CPACK_QUELLSTONE_SIGN_COMMAND "sh \"${CPACK_QUELLSTONE_DIR}/sign.sh\"")
else()
  set(CPACK_QUELLSTONE_SIGN_COMMAND "")
endif()

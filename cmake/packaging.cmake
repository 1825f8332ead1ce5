# Packages: cpack in a build folder makes the Windows ZIP (cross-built), or
# the Linux tar.gz and .deb. `cmake --build --preset release` makes them all.

# Packages strip the program; the build tree keeps its symbols for debugging.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "give every faction of the game the same portrait series")

if(WIN32)
  # Notepad before Windows 10 shows LF-only text on one line.
  file(READ packaging/usage.txt fp_usage)
  string(REPLACE "\n" "\r\n" fp_usage "${fp_usage}")
  file(WRITE ${CMAKE_BINARY_DIR}/generated/usage.txt "${fp_usage}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/usage.txt)
  install(TARGETS faction-portraits RUNTIME DESTINATION .)
  install(FILES ${CMAKE_BINARY_DIR}/generated/usage.txt LICENSE DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME faction-portraits-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  include(CPack)
  return()
endif()

# The manual and the changelog, gzipped as Debian wants them (-n: no name or
# time, so the bytes depend on the text only).
set(fp_man ${CMAKE_BINARY_DIR}/generated/man/faction-portraits.1)
configure_file(packaging/linux/faction-portraits.1.in ${fp_man} @ONLY)
set(fp_changelog ${CMAKE_BINARY_DIR}/generated/doc/changelog)
configure_file(packaging/linux/changelog ${fp_changelog} COPYONLY)
find_program(FP_GZIP gzip)
if(FP_GZIP)
  foreach(f fp_man fp_changelog)
    get_filename_component(dir ${${f}} DIRECTORY)
    get_filename_component(name ${${f}} NAME)
    add_custom_command(OUTPUT ${${f}}.gz
      COMMAND ${FP_GZIP} -9 -n -f -k ${name}
      WORKING_DIRECTORY ${dir}
      DEPENDS ${${f}})
    set(${f} ${${f}}.gz)
  endforeach()
  add_custom_target(gzipped_docs ALL DEPENDS ${fp_man} ${fp_changelog})
endif()

# What `cmake --install` and the .deb put below the prefix.
include(GNUInstallDirs)
install(TARGETS faction-portraits RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${fp_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/usage.txt packaging/linux/copyright ${fp_changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(FP_STATIC AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  install(FILES packaging/linux/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME faction-portraits)
endif()

# The tar.gz holds one folder with the program and usage.txt side by side,
# since the player copies the program into the game folder. Its own
# component, which only the tar.gz installs.
install(TARGETS faction-portraits RUNTIME DESTINATION . COMPONENT archive EXCLUDE_FROM_ALL)
install(FILES packaging/usage.txt LICENSE DESTINATION . COMPONENT archive EXCLUDE_FROM_ALL)

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(fp_arch x64)
else()
  set(fp_arch ${CMAKE_SYSTEM_PROCESSOR})
endif()
string(TOLOWER ${CMAKE_SYSTEM_NAME} fp_system)
set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_FILE_NAME faction-portraits-${PROJECT_VERSION}-${fp_system}-${fp_arch})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_generators.cmake)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  list(APPEND CPACK_GENERATOR DEB)
  set(FP_DEB_MAINTAINER "faction-portraits developers <maintainer@faction-portraits.invalid>"
      CACHE STRING "The Maintainer field of the .deb")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FP_DEB_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # Named here, since cpack guesses i386 where dpkg is missing.
  if(fp_arch STREQUAL "x64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  endif()
  set(CPACK_PACKAGE_DESCRIPTION
"Started in the game's root folder, it finds every faction file of the game and
its mods and replaces the entries of each portrait list with a numbered series
of portraits chosen by the player. The original of each file it changes is kept
in the folder backup, and its runs can be undone.")
  if(NOT FP_STATIC)
    # A static program needs no library; a dynamic one names what it links.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
endif()
include(CPack)

# The release: every package this machine can build, in one folder.
if(NOT CMAKE_CROSSCOMPILING)
  set(FP_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where the dist target puts the packages")
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT FP_STATIC)
    set(fp_dist_command ${CMAKE_COMMAND} -E echo
        "The Linux packages are made from a static build: cmake --preset release"
        COMMAND ${CMAKE_COMMAND} -E false)
  else()
    set(fp_dist_command ${CMAKE_COMMAND}
        -DFP_BUILD_DIR=${CMAKE_BINARY_DIR} -DFP_SOURCE_DIR=${PROJECT_SOURCE_DIR}
        -DFP_DIST_DIR=${FP_DIST_DIR} -DFP_GENERATOR=${CMAKE_GENERATOR}
        -DFP_CPACK=${CMAKE_CPACK_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/dist.cmake)
  endif()
  add_custom_target(dist COMMAND ${fp_dist_command} USES_TERMINAL VERBATIM)
  add_dependencies(dist faction-portraits)
  if(TARGET gzipped_docs)
    add_dependencies(dist gzipped_docs)
  endif()
endif()

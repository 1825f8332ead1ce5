# Read by cpack for each generator: the tar.gz installs only its own component
# (the program and usage.txt in one folder), the .deb everything else.
if(CPACK_GENERATOR STREQUAL "TGZ")
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 fp_build_dir)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${fp_build_dir};faction-portraits;archive;/")
endif()

# cmake -P script behind the dist target: every package this machine can
# build, into one folder with their SHA256SUMS. The Linux packages come from
# the build running it (FP_BUILD_DIR); the Windows ZIP from a cross-build
# below it, when MinGW-w64 is installed.
#   -DFP_BUILD_DIR= -DFP_SOURCE_DIR= -DFP_DIST_DIR= -DFP_GENERATOR= -DFP_CPACK=
cmake_minimum_required(VERSION 3.16)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${line}")
  endif()
endfunction()

# Packages from its own build folder, copied to the dist folder.
function(pack build_dir pattern)
  file(REMOVE_RECURSE ${build_dir}/packages)
  run(${FP_CPACK} --config ${build_dir}/CPackConfig.cmake -B ${build_dir}/packages)
  file(GLOB made ${build_dir}/packages/${pattern})
  if(NOT made)
    message(FATAL_ERROR "cpack made no ${pattern} in ${build_dir}/packages")
  endif()
  file(COPY ${made} DESTINATION ${FP_DIST_DIR})
endfunction()

# Only what this script makes goes away: the folder may hold other things.
file(MAKE_DIRECTORY ${FP_DIST_DIR})
file(GLOB old ${FP_DIST_DIR}/faction-portraits[-_]* ${FP_DIST_DIR}/SHA256SUMS)
if(old)
  file(REMOVE ${old})
endif()

pack(${FP_BUILD_DIR} "faction-portraits*")

find_program(FP_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(FP_MINGW_CXX)
  set(windows ${FP_BUILD_DIR}/windows-release)
  run(${CMAKE_COMMAND} -S ${FP_SOURCE_DIR} -B ${windows} -G ${FP_GENERATOR}
      -DCMAKE_TOOLCHAIN_FILE=${FP_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
      -DCMAKE_BUILD_TYPE=Release -DFP_BUILD_TESTS=OFF)
  # The outer make shares no job slots with this one, so it gets its own.
  unset(ENV{MAKEFLAGS})
  if(NOT DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
    set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} 4)
  endif()
  run(${CMAKE_COMMAND} --build ${windows})
  pack(${windows} "faction-portraits-*-windows-x64.zip")
else()
  message(STATUS "MinGW-w64 not found (x86_64-w64-mingw32-g++-posix): no Windows ZIP")
endif()

file(GLOB packages RELATIVE ${FP_DIST_DIR} ${FP_DIST_DIR}/faction-portraits[-_]*)
list(SORT packages)
set(sums "")
foreach(p ${packages})
  file(SHA256 ${FP_DIST_DIR}/${p} hash)
  string(APPEND sums "${hash}  ${p}\n")
endforeach()
file(WRITE ${FP_DIST_DIR}/SHA256SUMS "${sums}")
message(STATUS "Packages in ${FP_DIST_DIR}:\n${sums}")

# Fails when building the programs alone (the target dolvex_programs, what
# `make run` and `make demo` build) would build anything of the tests or the
# benchmarks. Asks ninja for every command that target needs from a clean
# build directory, so the answer does not depend on what is built already.
#   cmake -DNINJA=<ninja> -DBUILD_DIR=<build> -P CheckProgramsBuild.cmake
execute_process(
  COMMAND ${NINJA} -C ${BUILD_DIR} -t commands dolvex_programs
  OUTPUT_VARIABLE commands
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ninja -t commands dolvex_programs failed: ${errors}")
endif()

# The programs themselves must be among the commands, or the check proves nothing.
foreach(program dolvex rexlo libdolvex_sqlite.so)
  if(NOT commands MATCHES "-o ${program}( |\n|$)")
    message(FATAL_ERROR "building dolvex_programs does not link ${program}")
  endif()
endforeach()

string(REPLACE "\n" ";" lines "${commands}")
set(offending "")
foreach(line IN LISTS lines)
  if(line MATCHES "-o (tests|bench)/" OR line MATCHES "libgtest|libgmock|libbenchmark")
    string(REGEX MATCH "-o [^ ]+" output "${line}")
    list(APPEND offending "${output}")
  endif()
endforeach()
if(offending)
  list(REMOVE_DUPLICATES offending)
  list(JOIN offending "\n  " shown)
  message(FATAL_ERROR "building dolvex_programs also builds tests or benchmarks:\n  ${shown}")
endif()
list(LENGTH lines count)
message(STATUS "dolvex_programs: ${count} commands, none for a test or a benchmark")

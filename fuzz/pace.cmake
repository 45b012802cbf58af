# Runs a fuzz target for a fixed number of inputs from its committed corpus and fails when
# they take longer than the time given: a target that runs a few inputs a second is not
# fuzzing. New inputs go to a scratch folder made empty first, so every run starts alike.
#
#   cmake -DTARGET=<executable> -DCORPUS=<folder> -DSCRATCH=<folder> -DRUNS=<n>
#         -DSECONDS=<s> -P pace.cmake
foreach(var TARGET CORPUS SCRATCH RUNS SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "pace.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(
  COMMAND ${TARGET} ${SCRATCH} ${CORPUS} -seed=1 -runs=${RUNS} -timeout=10
          -print_final_stats=1
  TIMEOUT ${SECONDS}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
file(REMOVE_RECURSE ${SCRATCH})
if(NOT result STREQUAL "0")
  # The end of the run's output: its last inputs, or the check that stopped it.
  string(LENGTH "${out}" length)
  if(length GREATER 3000)
    math(EXPR from "${length} - 3000")
    string(SUBSTRING "${out}" ${from} -1 out)
  endif()
  message(FATAL_ERROR "${TARGET} did not run ${RUNS} inputs within ${SECONDS} s (${result})\n${out}")
endif()
string(REGEX MATCH "Done [0-9]+ runs in [0-9]+ second" done "${out}")
message(STATUS "${TARGET}: ${done}s")

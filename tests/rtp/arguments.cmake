# Runs sv-rtp (EXE) with good and bad arguments: a count sets a simulated machine's sample, and a bad
# screen id or count is an error that shows the usage and exits with 2, running no machine.
function(run expected_result)
  execute_process(COMMAND ${EXE} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 100)
  if(NOT result EQUAL expected_result)
    message(FATAL_ERROR "sv-rtp ${ARGN}: exit ${result}, expected ${expected_result}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# REV ORIRI's feature sample is the count asked for.
run(0 44 1000)
if(NOT out MATCHES "REV ORIRI \\(screen id 44\\)" OR NOT out MATCHES "\\(simulated\\): [^\n]*1000 plays")
  message(FATAL_ERROR "sv-rtp 44 1000 did not play 1000 features:\n${out}")
endif()

foreach(bad "abc" "12x" "-3" "45" "19x" "9999999999999")
  run(2 "${bad}")
  if(NOT err MATCHES "usage: " OR NOT out STREQUAL "")
    message(FATAL_ERROR "sv-rtp '${bad}': no usage, or a machine ran:\n${out}${err}")
  endif()
endforeach()
foreach(bad "0" "-5" "many" "10k")
  run(2 44 "${bad}")
  if(NOT err MATCHES "usage: " OR NOT out STREQUAL "")
    message(FATAL_ERROR "sv-rtp 44 '${bad}': no usage, or a machine ran:\n${out}${err}")
  endif()
endforeach()
run(2 12 5 extra)

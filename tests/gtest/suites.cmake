# Run after a test program is built: lists its tests and registers one ctest test per googletest suite,
# run as that suite's filter. A test program takes a good part of a second just to start (the sanitizer
# runtime and FFmpeg's many libraries), so a process per suite rather than per test saves most of that
# while a failing test is still named by its suite.
#   -D EXE=<test program> -D OUT=<file for ctest to include> -D PROPS=<file holding the tests' properties>
#   -D TIMEOUTS=<timeouts table> -D SANITIZE=<ON in the sanitizer tree>
# Every suite is labelled "unit" (ctest -L unit, scripts/test.sh --quick) and has its own timeout.
include(${TIMEOUTS})
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${errors}")
endif()
file(READ "${PROPS}" props)
string(REPLACE "\n" ";" lines "${listing}")
set(tests "")
set(count 0)
foreach(line IN LISTS lines)
  # A suite's line is its name and a dot, unindented ("Suite." or "Suite/0.  # TypeParam = ...").
  if(line MATCHES "^([^ ]+)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    sv_timeout(timeout "${suite}" "${SANITIZE}")
    string(APPEND tests "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
                        "set_tests_properties([==[${suite}]==] PROPERTIES ${props} TIMEOUT ${timeout} LABELS unit)\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${EXE} lists no test suites")
endif()
file(WRITE "${OUT}" "${tests}")

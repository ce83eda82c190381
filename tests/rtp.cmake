# sv-rtp, the built program run: it honours its arguments and refuses bad ones (tests/rtp/arguments.cmake).
if(TARGET sv-rtp)
  add_test(NAME rtp_arguments
           COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:sv-rtp> -P ${CMAKE_CURRENT_SOURCE_DIR}/rtp/arguments.cmake)
  set_tests_properties(rtp_arguments PROPERTIES TIMEOUT 120)
endif()

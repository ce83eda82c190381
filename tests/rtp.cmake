# sv-rtp, the built program run: it honours its arguments and refuses bad ones (rtp_arguments,
# tests/rtp/arguments.cmake). Its report of every machine against the golden file tests/fixtures/rtp/returns.txt, one test per
# machine (rtp_golden_ID), so a changed figure fails with its machine and line. Simulations play
# kRtpRounds rounds: seeded, so their figures are pinned too, at a small cost. The sanitizer tree checks
# a sample of the families; the release tree every machine in the file.
# After a meant change of a return: cmake --build build-release --target rtp_golden, then commit the file.
if(TARGET sv-rtp)
  add_test(NAME rtp_arguments
           COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:sv-rtp> -P ${CMAKE_CURRENT_SOURCE_DIR}/rtp/arguments.cmake)
  set(rtp_golden ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/rtp/returns.txt)
  set(rtp_rounds 200)
  set(rtp_script ${CMAKE_CURRENT_SOURCE_DIR}/tools/rtp_golden.cmake)
  add_custom_target(rtp_golden
    COMMAND ${CMAKE_COMMAND} -D RTP=$<TARGET_FILE:sv-rtp> -D ROUNDS=${rtp_rounds} -D GOLDEN=${rtp_golden} -D WRITE=1
            -P ${rtp_script}
    DEPENDS sv-rtp
    COMMENT "Writing ${rtp_golden}"
    VERBATIM)
  file(STRINGS ${rtp_golden} titles REGEX "^[^ #].* \\(screen id [0-9]+\\)$")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rtp_golden})
  set(ids "")
  foreach(title IN LISTS titles)
    string(REGEX REPLACE "^.* \\(screen id ([0-9]+)\\)$" "\\1" id "${title}")
    list(APPEND ids ${id})
  endforeach()
  if(SV_SANITIZE)
    # DERI RIDI (three reels), VEDIDEV ADERIRA (five lines and a board), VARE RIZEZ (a bonus), JACKS OR
    # BETTER (simulated), RERUDE DIVEZ (five reels).
    set(ids 12 17 21 29 36)
  endif()
  foreach(id IN LISTS ids)
    add_test(NAME rtp_golden_${id}
      COMMAND ${CMAKE_COMMAND} -D RTP=$<TARGET_FILE:sv-rtp> -D ID=${id} -D ROUNDS=${rtp_rounds}
              -D GOLDEN=${rtp_golden} "-D REGENERATE=cmake --build <release tree> --target rtp_golden"
              -P ${rtp_script})
  endforeach()
endif()

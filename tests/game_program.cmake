# The game program as a player starts it: its options, where it finds its data, no display, a FIFO for
# its intro movie, and the display or the window taken away under it (a private X server the test kills,
# or another client that destroys the window; skipped without Xvfb and xdotool).
if(TARGET spinvale AND TARGET svdatagen)
  add_test(NAME game_program_start_up
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/game_program/start_up.sh $<TARGET_FILE:spinvale>
                   ${CMAKE_BINARY_DIR}/data)
  set_tests_properties(game_program_start_up PROPERTIES FIXTURES_REQUIRED datatree TIMEOUT 300)
endif()
if(TARGET svplay AND TARGET svdatagen)
  add_test(NAME game_program_fifo_movie
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/game_program/fifo_movie.sh $<TARGET_FILE:svplay>
                   ${CMAKE_BINARY_DIR}/data)
  set_tests_properties(game_program_fifo_movie PROPERTIES
    FIXTURES_REQUIRED datatree ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  # The loss during a load ends within half a second on a quiet machine (display_loss.sh's own bound, run
  # by hand). Here other tests share the cores, so the bound only catches a load left to run to its end;
  # GameLoopTest checks that no file is read after the stop.
  if(SV_SANITIZE)
    set(loading_bound_ms 6000)
  else()
    set(loading_bound_ms 3000)
  endif()
  foreach(case killed_at_rest killed_loading closed_at_rest closed_mid_spin closed_loading killed_save_error
               killed_read_only closed_read_only)
    add_test(NAME game_program_display_loss_${case}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/game_program/display_loss.sh $<TARGET_FILE:svplay>
                     ${CMAKE_BINARY_DIR}/data ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/saves/one_player ${case}
                     ${loading_bound_ms})
    set_tests_properties(game_program_display_loss_${case} PROPERTIES
      FIXTURES_REQUIRED datatree TIMEOUT 300 SKIP_RETURN_CODE 77)
  endforeach()
endif()

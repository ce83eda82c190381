# The game program as a player starts it: its options, where it finds its data, no display, a FIFO for
# its intro movie, and the display lost under it (a private X server the test kills; skipped without Xvfb).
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
  add_test(NAME game_program_display_loss
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/game_program/display_loss.sh $<TARGET_FILE:svplay>
                   ${CMAKE_BINARY_DIR}/data ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/saves/one_player)
  set_tests_properties(game_program_display_loss PROPERTIES
    FIXTURES_REQUIRED datatree TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()

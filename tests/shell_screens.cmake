# A player is remembered from one start to the next: new_player.svs runs with its game tree kept, then
# scripts/remembered/next_start.svs starts from the saves and the last-player note that run left.
if(TARGET svplay)
  add_test(NAME script_new_player_remembered
    COMMAND ${CMAKE_COMMAND} -DSVPLAY=$<TARGET_FILE:svplay> -DDATA=${CMAKE_BINARY_DIR}/data
            -DFIRST=${CMAKE_CURRENT_SOURCE_DIR}/scripts/new_player.svs
            -DSECOND=${CMAKE_CURRENT_SOURCE_DIR}/scripts/remembered/next_start.svs
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/remembered
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/remembered/run_twice.cmake
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(script_new_player_remembered PROPERTIES
    FIXTURES_REQUIRED datatree
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()

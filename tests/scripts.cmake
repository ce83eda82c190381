# End-to-end scripts: each tests/scripts/NAME.svs runs svplay on the generated data tree. A script line
# "# saves: DIR" starts the run with the saves in tests/fixtures/saves/DIR (*.sav, LastPlayerInfo.cfg).
# They need the data generator, whose datagen_tree test writes the tree (fixture "datatree").
# Every frame the lobby or the credits draw in part is compared with a whole redraw of the same state; under
# the sanitizers, where a whole redraw costs about ten times as much, every 16th.
if(SV_SANITIZE)
  set(sv_check_every 16)
else()
  set(sv_check_every 1)
endif()
if(TARGET svplay AND TARGET svdatagen)
  file(GLOB sv_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/*.svs)
  foreach(script ${sv_scripts})
    get_filename_component(name ${script} NAME_WE)
    set(args --data ${CMAKE_BINARY_DIR}/data --check-every ${sv_check_every})
    file(STRINGS ${script} saves_line REGEX "^# saves: ")
    if(saves_line)
      string(REGEX REPLACE "^# saves: *([^ ]+).*$" "\\1" saves ${saves_line})
      list(APPEND args --saves ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/saves/${saves})
    endif()
    add_test(NAME script_${name} COMMAND svplay ${args} ${script} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(script_${name} PROPERTIES
      FIXTURES_REQUIRED datatree
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endforeach()
endif()

# The runner itself: a failed check and a script error are reported with their line.
if(TARGET svplay AND TARGET svdatagen)
  add_test(NAME svplay_reports_failed_check
           COMMAND svplay --data ${CMAKE_BINARY_DIR}/data ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/svplay/failing_check.svs)
  set_tests_properties(svplay_reports_failed_check PROPERTIES
    FIXTURES_REQUIRED datatree
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    PASS_REGULAR_EXPRESSION "failing_check.svs:5: expect-bankroll: expected 1, the player has 0")
  # With no sounds folders the missing files are load errors, and the check says so.
  add_test(NAME svplay_reports_load_errors
           COMMAND svplay --data ${CMAKE_BINARY_DIR}/data ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/svplay/no_sounds_load_errors.svs)
  set_tests_properties(svplay_reports_load_errors PROPERTIES
    FIXTURES_REQUIRED datatree
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    PASS_REGULAR_EXPRESSION "no_sounds_load_errors.svs:6: expect-no-load-errors: [0-9]+ file\\(s\\) failed to load:.*bjloop2.wav")
  # Sounds end by the runner's clock: one video-poker script with its sounds, run three times, leaves one save.
  add_test(NAME svplay_replays_exactly
           COMMAND bash -c "set -e; for run in 1 2 3; do \"$0\" --data \"$1\" --saves \"$2\" --work \"$3/$run\" --keep \"$4\"; done; for run in 2 3; do cmp \"$3/1/SavedGames/SVK00012345.sav\" \"$3/$run/SavedGames/SVK00012345.sav\"; done"
                   $<TARGET_FILE:svplay> ${CMAKE_BINARY_DIR}/data ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/saves/one_player
                   ${CMAKE_CURRENT_BINARY_DIR}/video_poker_replay ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/svplay/video_poker_replay.svs)
  set_tests_properties(svplay_replays_exactly PROPERTIES
    FIXTURES_REQUIRED datatree
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  # Help is asked for, not a usage error: status 0.
  add_test(NAME svplay_help
           COMMAND bash -c "set -o pipefail; \"$0\" --help | grep -q 'usage: svplay --data ROOT'" $<TARGET_FILE:svplay>)
  add_test(NAME svplay_reports_script_error
           COMMAND svplay --data ${CMAKE_BINARY_DIR}/data ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/svplay/bad_syntax.svs)
  set_tests_properties(svplay_reports_script_error PROPERTIES
    PASS_REGULAR_EXPRESSION "bad_syntax.svs:2: unknown command 'clik'")
endif()

# Every ctest test's timeout, per tree: at least five times what the test took on 2 cores while the other
# cores were busy (ctest -j2 under taskset on a machine at load 25-35 of 8 cores; the CI machine may have
# only 2). A test that would need more than sv_max_timeout is split or made cheaper instead of given more
# time, and so is one that grows past a fifth of its timeout here. Names are ctest names (a GoogleTest
# suite, script_NAME, ...); a name ending in * covers the tests it starts, an exact name wins. clang builds
# the sanitizer tree: the figures marked clang are its own, where it is slower than GCC was (GCC's beside);
# the other sanitizer figures are GCC's, which clang matches or beats.
set(sv_timeouts
  # test                      sanitizer  release   measured: sanitizer, release (s)
  default                     40         20
  script_*                    150        60      # at most 26.5, 7.9 but for those below
  script_rerude_divez         265        60      # 52.7, 6.2
  script_jolly_roger          235        100     # 46.0, 19.8
  script_bonus_bingo          150        65      # 14.8, 12.8
  script_present_changed_only 200        60      # 39.5, 9.4: every frame of a minute also checked
  svplay_replays_exactly      220        90      # 38.7, 15.9: three runs of one video-poker script
  datagen_tree                125        145     # 24.2, 28.4: writes the whole data tree
  DatagenTree                 120        190     # 23.2, 36.3
  RorivaviZizurTest           60         20      # 11.2, 1.5
  FiveReelReturn              75         20      # 14.6 clang (under 8)
  SaveFiles                   40         25      # 1.4, 4.5
  MachineRegistry             155        20      # 30.1 clang (13.1), 2.1: the sample of returns holds one exact video-poker game
  VideoPokerReturn            135        45      # 26.9 clang (16.4 with the next), 10.1 (both suites): every deal of the three games without a wild card
  VideoPokerWildReturn        145        30      # 28.5 clang: every deal of JOKERS WILD (and DEUCES WILD in release)
  LobbyPanelsDraw             70         20      # 6.4, 1.5 on 2 cores of a quiet machine: every panel and slide step, each frame also drawn whole
  LobbyRandomPlay             40         40      # 7.3, 8.0 on 2 cores shared with two busy loops: random play, each frame drawn in part also drawn whole (a quarter of the run under the sanitizers)
  EveryScreen/RestingScreens  70         30      # 11.9 (a sample), 6.2 before the split: the shell screens and machines 0-21 at rest
  LaterMachines/RestingScreens 70        30      # machines 22-44 (two of the sample under the sanitizers)
  Animating/AnimatingScreens  70         30      # 3.1 (one machine), 2.7: credits, movies, bingo, holds, tower
  ShowingWins/AnimatingScreens 70        30      # 2.0 (one machine), 1.3: five-reel machines showing a win
  game_program_start_up       60         40      # -, 4.6-6.0: starts the game a dozen times (options, data, save folder)
  game_program_display_loss_* 60        50      # 10.2, 9.5: each starts the game under a private X server
  rtp_golden_*                60         40      # 6.9 (29, the exact poker), 4.3 (30)
  rtp_golden_18               40         165     # -, 32.6: release tree only
  rtp_golden_29               70         40      # 13.5 clang (6.9): the exact video-poker game
)
set(sv_max_timeout 300)

# sv_timeout(OUT TEST SANITIZE): OUT = TEST's timeout in the sanitizer tree (SANITIZE true) or the release tree.
function(sv_timeout out test sanitize)
  set(list ${sv_timeouts})
  list(LENGTH list n)
  set(found "")
  set(i 0)
  while(i LESS n)
    list(GET list ${i} name)
    math(EXPR s "${i} + 1")
    math(EXPR r "${i} + 2")
    list(GET list ${s} sanitizer)
    list(GET list ${r} release)
    if(sanitize)
      set(seconds ${sanitizer})
    else()
      set(seconds ${release})
    endif()
    if(name STREQUAL "default" AND found STREQUAL "")
      set(fallback ${seconds})
    elseif(name STREQUAL test)
      set(found ${seconds})
    elseif(name MATCHES "^(.*)\\*$" AND found STREQUAL "")
      string(FIND "${test}" "${CMAKE_MATCH_1}" at)
      if(at EQUAL 0)
        set(prefixed ${seconds})
      endif()
    endif()
    math(EXPR i "${i} + 3")
  endwhile()
  if(found STREQUAL "" AND DEFINED prefixed)
    set(found ${prefixed})
  endif()
  if(found STREQUAL "")
    set(found ${fallback})
  endif()
  if(found GREATER sv_max_timeout)
    message(FATAL_ERROR "${test}: a timeout of ${found} s is over ${sv_max_timeout} s; split the test or make it cheaper")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Two starts of the game: FIRST on a fresh tree kept in WORK/first, then SECOND starting from the saves
# and LastPlayerInfo.cfg the first run left behind.
execute_process(COMMAND ${SVPLAY} --data ${DATA} --work ${WORK}/first --keep ${FIRST} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "first start (${FIRST}) failed")
endif()
file(REMOVE_RECURSE ${WORK}/saves)
file(MAKE_DIRECTORY ${WORK}/saves)
file(GLOB saves ${WORK}/first/SavedGames/*.sav)
if(NOT saves OR NOT EXISTS ${WORK}/first/LastPlayerInfo.cfg)
  message(FATAL_ERROR "the first start left no save or no last-player note")
endif()
file(COPY ${saves} ${WORK}/first/LastPlayerInfo.cfg DESTINATION ${WORK}/saves)
execute_process(COMMAND ${SVPLAY} --data ${DATA} --work ${WORK}/second --saves ${WORK}/saves ${SECOND}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "second start (${SECOND}) failed")
endif()
file(REMOVE_RECURSE ${WORK})

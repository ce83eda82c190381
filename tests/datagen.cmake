# The placeholder data tree, written into the build directory for the tests that play the game on it:
# depend on it with FIXTURES_REQUIRED datatree and run the game in ${CMAKE_BINARY_DIR}/data/bin.
add_test(NAME datagen_tree COMMAND svdatagen --clean --out ${CMAKE_BINARY_DIR}/data)
set_tests_properties(datagen_tree PROPERTIES FIXTURES_SETUP datatree)

# The generator's own tests drive its library directly.
if(TARGET tools_tests)
  target_link_libraries(tools_tests PRIVATE sv_datagen)
  target_compile_definitions(tools_tests PRIVATE SV_DATAGEN_MANIFEST="${PROJECT_SOURCE_DIR}/tools/datagen/manifest.txt")
  # Where the sanitizers make a check cost minutes, it runs on a sample (its full run is the release tree's).
  target_compile_definitions(tools_tests PRIVATE SV_SANITIZED=$<BOOL:${SV_SANITIZE}>)
endif()

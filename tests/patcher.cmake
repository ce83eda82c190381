# SVPatch: its core on temporary trees, and the built program run end to end.
sv_test_folder(patcher LIBS sv_patcher)
if(TARGET patcher_tests)
  target_compile_definitions(patcher_tests PRIVATE SV_PATCH_EXE="$<TARGET_FILE:SVPatch>"
                             SV_REGISTER_SCRIPT="${PROJECT_SOURCE_DIR}/scripts/register.sh")
  add_dependencies(patcher_tests SVPatch)
endif()

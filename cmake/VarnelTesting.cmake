# varnel_add_gtest(NAME SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest executable; every test case becomes its own ctest entry.
function(varnel_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  # Settings and recovery files that tests write (and the library's save at exit) stay inside the
  # build tree; end-to-end tests give each varnelctl run folders of its own test.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES LABELS "${labels}"
    ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state")
endfunction()

# varnel_add_xvfb_test(NAME TARGET target [NEEDS tool...])
# Runs the test program TARGET on an X server of its own (tests/support/run_under_xvfb.sh) as one
# ctest entry, labelled xvfb. Skipped where xvfb-run, xauth or one of the tools is not installed.
function(varnel_add_xvfb_test name)
  cmake_parse_arguments(ARG "" "TARGET" "NEEDS" ${ARGN})
  set(needs "")
  foreach(tool ${ARG_NEEDS})
    list(APPEND needs --needs ${tool})
  endforeach()
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run_under_xvfb.sh ${needs}
            $<TARGET_FILE:${ARG_TARGET}>)
  set_tests_properties(${name} PROPERTIES LABELS xvfb SKIP_RETURN_CODE 77 TIMEOUT 120
    ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state")
endfunction()

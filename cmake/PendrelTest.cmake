# pendrel_add_test(<name> [WINDOWS] SOURCES <files...> LIBS <libraries...>)
# One GoogleTest executable per library. Its main() (tests/common/test_main.cpp)
# selects the offscreen platform and creates the QApplication, so every test
# runs headless, including during test discovery. A test program that opens
# windows (a library of windows among LIBS, or WINDOWS given) carries the
# label "windows": `ctest -L windows` runs them, for a run under load. The
# label comes first: the discovery flattens the property list, and the
# environment's ";" splits its value there.
function(pendrel_add_test name)
  cmake_parse_arguments(ARG "WINDOWS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} pendrel_test_main GTest::gtest)
  # A program on the commands or the whole program reaches the windows of
  # every layer: it saves and restores the records of all of them.
  if("${ARG_LIBS}" MATCHES "(pendrel_app|pendrel_commands)(;|$)")
    target_link_libraries(${name} PRIVATE pendrel_test_state_all)
  endif()
  target_compile_definitions(${name} PRIVATE
    PENDREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PENDREL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_WINDOWS OR "${ARG_LIBS}" MATCHES "(_ui|pendrel_app|pendrel_commands)(;|$)")
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS windows
                 ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()

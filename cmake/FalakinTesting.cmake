# falakin_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI])
#
# Every test program is a GoogleTest executable. Tests that need no display
# carry the label "core", tests that build windows carry "gui" and run under
# the offscreen platform; both kinds also run in the sanitizer build.
find_package(GTest REQUIRED)
include(GoogleTest)

if(NOT TARGET core_tests)
  add_custom_target(core_tests)
endif()

function(falakin_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(T_GUI AND TARGET user_actions)
    target_link_libraries(${name} PRIVATE user_actions modal_watchdog)
  endif()
  target_compile_definitions(${name} PRIVATE
    FALAKIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    FALAKIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(T_GUI)
    set(label gui)
    set(environment "QT_QPA_PLATFORM=offscreen")
    if(FALAKIN_SANITIZE)
      # Qt keeps allocations of its own to the end of a window program.
      list(APPEND environment "ASAN_OPTIONS=detect_leaks=0")
    endif()
    # Test discovery runs the program at build time: it needs the offscreen
    # platform as much as the test run does.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${environment}")
  else()
    set(label core)
    add_dependencies(core_tests ${name})
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    PROPERTIES LABELS ${label}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Shared compile settings and the helpers every folder uses.

add_library(game_options INTERFACE)
target_compile_options(game_options INTERFACE
  -Wall -Wextra -Wpedantic -Wdouble-promotion
  -ffp-contract=off -fno-fast-math -finput-charset=UTF-8)
target_include_directories(game_options INTERFACE ${CMAKE_SOURCE_DIR})
if(GAME_WERROR)
  target_compile_options(game_options INTERFACE -Werror)
endif()
if(GAME_SANITIZE)
  target_compile_options(game_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(game_options INTERFACE -fsanitize=address,undefined)
endif()
if(GAME_TSAN)
  target_compile_options(game_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(game_options INTERFACE -fsanitize=thread)
endif()

# game_library(<target> SOURCES <files...> [DEPS <targets...>])
# One library per folder: static, or shared with GAME_SHARED (the sanitizer preset, so that
# the test programs do not each carry a copy of every library).
function(game_library target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(GAME_SHARED)
    add_library(${target} SHARED ${A_SOURCES})
  else()
    add_library(${target} STATIC ${A_SOURCES})
  endif()
  target_link_libraries(${target} PUBLIC game_options ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# game_test(<target> SOURCES <files...> [DEPS <targets...>])
# One GoogleTest executable per folder, discovered by CTest.
function(game_test target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  # Tests from framework/ up start through the game's one registration entry (test_main).
  # Platform tests keep the plain main: they test layers below that entry, and linking it
  # would bring the framework's start-up hooks into them.
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/platform(/|$)")
    target_link_libraries(${target} PRIVATE game_options ${A_DEPS} GTest::gmock GTest::gtest_main)
  else()
    target_link_libraries(${target} PRIVATE game_options ${A_DEPS} test_main GTest::gmock)
  endif()
  # A private HOME and XDG folders for every test program.
  target_link_libraries(${target} PRIVATE test_environment)
  # Sanitizer options come from the test preset's environment.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "TZ=UTC")
endfunction()

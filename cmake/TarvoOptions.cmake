# Warnings and sanitizers shared by every target of ours.
add_library(tarvo_options INTERFACE)
target_compile_options(tarvo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Wunused -Woverloaded-virtual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives on coroutine frames and std::function moves, and -Wrestrict on plain
  # std::string concatenation at -O2 (a known libstdc++ 12 false alarm).
  target_compile_options(tarvo_options INTERFACE -Wno-mismatched-new-delete -Wno-maybe-uninitialized -Wno-restrict)
endif()
if(TARVO_FUZZ)
  # Every library carries libFuzzer's coverage, so a fuzz target that drives the game sees all of it.
  target_compile_options(tarvo_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/cmake/fuzz-coverage-ignore.txt)
  target_link_options(tarvo_options INTERFACE -fsanitize=address,undefined)
endif()
if(TARVO_SANITIZE)
  target_compile_options(tarvo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tarvo_options INTERFACE -fsanitize=address,undefined)
endif()

# tarvo_module(NAME DEPS... PRIVATE_DEPS... PRIVATE_INCLUDES...): one engine module, headers in include/,
# sources in src/. Private dependencies stay out of the module's public interface.
function(tarvo_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;PRIVATE_INCLUDES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(NOT srcs)
    # A module still being written: headers only, so that its dependents configure.
    add_library(tarvo_${name} INTERFACE)
    target_include_directories(tarvo_${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(tarvo_${name} INTERFACE ${ARG_DEPS})
    add_library(tarvo::${name} ALIAS tarvo_${name})
    return()
  endif()
  add_library(tarvo_${name} STATIC ${srcs})
  target_include_directories(tarvo_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(tarvo_${name} PUBLIC ${ARG_DEPS} PRIVATE tarvo_options ${ARG_PRIVATE_DEPS})
  target_include_directories(tarvo_${name} PRIVATE ${ARG_PRIVATE_INCLUDES})
  add_library(tarvo::${name} ALIAS tarvo_${name})
endfunction()

# tarvo_test(NAME SOURCES... LIBS...): one GoogleTest executable registered with CTest.
function(tarvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  # The shared main sets SDL_VIDEODRIVER=offscreen and ALSOFT_DRIVERS=null for every test binary.
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest tarvo_options)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

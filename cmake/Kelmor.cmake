# One way to add every library, program and test of the suite: same warnings,
# same include rule (headers are included by their path below the top folder).

set(KELMOR_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# Offices of this build's tests are told from those of other builds on the machine by it.
string(MD5 KELMOR_OFFICE_TAG "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${KELMOR_OFFICE_TAG}" 0 8 KELMOR_OFFICE_TAG)

# kelmor_add_library(NAME [QT] DEPENDS dep...)
# Sources are the .cpp files of the calling folder; tests/ and other folders are separate.
function(kelmor_add_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A module that holds no code yet still links for those above it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${KELMOR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()

# kelmor_add_program(NAME MAIN file DEPENDS dep...): a Qt Widgets program.
function(kelmor_add_program name)
  cmake_parse_arguments(ARG "" "MAIN" "DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_MAIN})
  target_compile_options(${name} PRIVATE ${KELMOR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} Qt6::Widgets)
endfunction()

# kelmor_add_tests(NAME LABEL label [QT [SCREEN WxH]] DEPENDS dep...): one test executable
# from tests/*.cpp of the calling folder, each GoogleTest case a CTest test. SCREEN sets
# the size of the offscreen screen (Qt's own is 800 x 800).
function(kelmor_add_tests name)
  if(NOT KELMOR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT" "LABEL;SCREEN" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${KELMOR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KELMOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KELMOR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  set(env "")
  if(ARG_QT AND ARG_SCREEN)
    string(REPLACE "x" ";" wh ${ARG_SCREEN})
    list(GET wh 0 w)
    list(GET wh 1 h)
    set(screen ${CMAKE_BINARY_DIR}/offscreen-${ARG_SCREEN}.json)
    file(WRITE ${screen} "{ \"screens\": [ { \"name\": \"OffscreenScreen\", \"x\": 0, \"y\": 0, \"width\": ${w}, \"height\": ${h}, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n")
    set(env "QT_QPA_PLATFORM=offscreen:configfile=${screen}")
  elseif(ARG_QT)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}" TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()

# kelmor_add_program_test(NAME): runs the built program NAME offscreen, stops it with
# SIGTERM once it is up and requires exit code 0 within a bounded time.
function(kelmor_add_program_test name)
  if(NOT KELMOR_BUILD_TESTS)
    return()
  endif()
  set(test ${name}.EndsCleanlyOnSigterm)
  add_test(NAME ${test}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/run_until_terminated.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${test} PROPERTIES
    LABELS gui TIMEOUT 120
    # A home of the build's own, so the program's user settings never land in the real one.
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${CMAKE_BINARY_DIR}/test-home")
endfunction()

# Every target of a sanitizer or libFuzzer build folder is instrumented alike.
if(KELMOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KELMOR_FUZZ_ENGINE STREQUAL "libfuzzer")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# kelmor_add_fuzz_target(NAME DEPENDS dep... [SOURCES file...] [SEEDS file-or-folder...])
# One fuzz target of a reader: fuzz/NAME.cpp of the calling folder defines
# LLVMFuzzerTestOneInput; fuzz/NAME/ holds its corpus, seed files and the reproducer of
# every fault found. SEEDS adds real files kept elsewhere (data/Kelmor.tdb). The target
# fuzz_NAME goes to build/fuzz/; the CTest test fuzz.NAME (label fuzz) replays the
# corpus, under the sanitizers in a KELMOR_SANITIZE build folder (tools/test.sh).
function(kelmor_add_fuzz_target name)
  if(NOT KELMOR_BUILD_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES;SEEDS" ${ARGN})
  set(target fuzz_${name})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name})
  add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name}.cpp ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${KELMOR_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} kelmor_fuzz_support)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(kelmor_fuzz ${target})
  if(KELMOR_FUZZ_ENGINE STREQUAL "libfuzzer")
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    # tools/fuzz.sh starts from these.
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.seeds "${corpus};${ARG_SEEDS}")
  else()
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    # git keeps no empty folder: a target whose own corpus is still empty replays its seeds.
    set(inputs ${ARG_SEEDS})
    if(EXISTS ${corpus})
      list(PREPEND inputs ${corpus})
    endif()
    add_test(NAME fuzz.${name} COMMAND ${target} ${inputs})
    # An allocation beyond 2 GB is a finding, not a wait for the machine to run out.
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600
      ENVIRONMENT "ASAN_OPTIONS=max_allocation_size_mb=2048;UBSAN_OPTIONS=print_stacktrace=1")
  endif()
endfunction()

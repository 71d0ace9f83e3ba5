# One static library per folder: every .cpp below the folder belongs to it.
function(kp_folder_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# One test executable per folder, run headless under CTest.
function(kp_folder_tests name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Files that other programs wrote, read where they lie in the source tree.
  target_compile_definitions(${name} PRIVATE KP_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  kp_test_shards(${name} SOURCES ${sources})
endfunction()

# Registers a GoogleTest program with CTest as a few shards (GoogleTest's own sharding), each one
# process that starts the sanitizers and the application once for its share of the tests, so that
# CTest runs the shards side by side. A larger folder gets more shards: one per twelve source files.
# A failing shard's output names each failing test. Each shard is labelled with the folder its
# tests cover (tests/grid/core covers grid/core), which scripts/dev.sh selects by.
function(kp_test_shards name)
  cmake_parse_arguments(ARG "" "" "SOURCES;ENVIRONMENT_MODIFICATION" ${ARGN})
  list(LENGTH ARG_SOURCES source_count)
  math(EXPR shards "(${source_count} + 11) / 12")
  file(RELATIVE_PATH covered ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(shard RANGE 1 ${shards})
    set(test ${name})
    if(shards GREATER 1)
      set(test ${name}.${shard}of${shards})
    endif()
    add_test(NAME ${test} COMMAND ${name})
    math(EXPR index "${shard} - 1")
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
      LABELS ${covered})
    if(ARG_ENVIRONMENT_MODIFICATION)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION "${ARG_ENVIRONMENT_MODIFICATION}")
    endif()
  endforeach()
endfunction()

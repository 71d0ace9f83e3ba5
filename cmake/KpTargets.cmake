# The system headers that most sources include are parsed once per target into a precompiled
# header instead of once per source file, which was half of each compile. Only system headers,
# which do not change while one works: the style check reads each source without them, so a
# missing include still shows there.
set(KP_STANDARD_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <string> <utility> <vector>)
set(KP_TEST_HEADERS ${KP_STANDARD_HEADERS} <QApplication> <QImage> <QWidget> <gtest/gtest.h>)

# One static library per folder: every .cpp below the folder belongs to it.
function(kp_folder_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  target_precompile_headers(${name} PRIVATE ${KP_STANDARD_HEADERS})
endfunction()

# One test executable per folder, run headless under CTest. With FORMULA_ENGINE its main installs
# the formula engine (the program must link it) before any test runs. WITHOUT_WIDGETS is for the
# folders that need Qt's painting but no widget: their main starts a QGuiApplication, and the
# program links Qt's widgets only where the libraries it tests do.
function(kp_folder_tests name)
  cmake_parse_arguments(ARG "FORMULA_ENGINE;WITHOUT_WIDGETS" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Files that other programs wrote, read where they lie in the source tree.
  target_compile_definitions(${name} PRIVATE KP_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  if(ARG_FORMULA_ENGINE)
    target_compile_definitions(${name} PRIVATE KP_INSTALL_FORMULA_ENGINE)
  endif()
  if(ARG_WITHOUT_WIDGETS)
    target_compile_definitions(${name} PRIVATE KP_TESTS_WITHOUT_WIDGETS)
    kp_test_headers(${name} WITHOUT_WIDGETS)
  else()
    kp_test_headers(${name})
  endif()
  kp_test_shards(${name} SOURCES ${sources})
endfunction()

# Registers a GoogleTest program with CTest as a few shards (GoogleTest's own sharding), each one
# process that starts the sanitizers and the application once for its share of the tests, so that
# CTest runs the shards side by side. A larger folder gets more shards: one per twelve source files.
# A failing shard's output names each failing test. Each shard is labelled with the folder its
# tests cover (tests/grid/core covers grid/core), which scripts/dev.sh selects by, and names its
# program as the file it requires, which scripts/dev.sh builds (CTest lists no command for a
# program not built yet).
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
      LABELS ${covered} REQUIRED_FILES $<TARGET_FILE:${name}>)
    if(ARG_ENVIRONMENT_MODIFICATION)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION "${ARG_ENVIRONMENT_MODIFICATION}")
    endif()
  endforeach()
endfunction()

# Every test program reuses one precompiled header of the standard library, Qt and GoogleTest,
# built once for all of them: one with Qt's widgets, one without for WITHOUT_WIDGETS. Qt's test
# headers stay out: they read the folder of each program, which differs from one to the next.
function(kp_test_headers name)
  cmake_parse_arguments(ARG "WITHOUT_WIDGETS" "" "" ${ARGN})
  set(headers kp_test_headers)
  set(qt Qt6::Widgets)
  set(listed ${KP_TEST_HEADERS})
  if(ARG_WITHOUT_WIDGETS)
    set(headers kp_test_headers_without_widgets)
    set(qt Qt6::Gui)
    set(listed ${KP_STANDARD_HEADERS} <QGuiApplication> <QImage> <gtest/gtest.h>)
  endif()
  if(NOT TARGET ${headers})
    set(source ${PROJECT_BINARY_DIR}/${headers}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiled only to build the tests' precompiled header.\n")
    add_library(${headers} OBJECT ${source})
    target_link_libraries(${headers} PRIVATE ${qt} GTest::gtest GTest::gmock)
    target_precompile_headers(${headers} PRIVATE ${listed})
  endif()
  target_precompile_headers(${name} REUSE_FROM ${headers})
endfunction()

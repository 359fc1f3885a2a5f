# One static library per source folder: every .cpp of the folder.
function(qv_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# Where an installed copy keeps the map page, and that folder as seen from
# the program's own folder (so an install under any prefix finds it).
set(QV_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quorvel-setup)
file(RELATIVE_PATH QV_INSTALLED_DATA_FROM_EXE ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/quorvel-setup)

# What every test runs with: offscreen windows, no map tiles from the network
# and, as root, the web engine without its sandbox (it refuses to start
# otherwise).
set(QV_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_MAP_TILES=")
execute_process(COMMAND id -u OUTPUT_VARIABLE qv_uid OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(qv_uid STREQUAL "0")
  list(APPEND QV_TEST_ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1")
endif()

# How ctest runs a test program. By default each test is a ctest test of its
# own, in a process of its own (ctest -R finds it by name). With
# QV_TEST_BATCHES on, the program's tests run in batches, gtest's shards,
# each batch one process: most of a test's time went to starting the
# program and its application object, and the batches of the programs that
# wait on controllers run their waits side by side under ctest -j.
option(QV_TEST_BATCHES "Run each test program's tests in batches, one process each" OFF)

# The ctest tests of a test program: target, label (may be ""), then
#   BATCHES n      the batches with QV_TEST_BATCHES (default 1)
#   PREFIX p       before each test's name
#   FILTER f       only the tests of this gtest filter
#   ENVIRONMENT e  the tests' environment
function(qv_test_runs target label)
  cmake_parse_arguments(run "" "BATCHES;PREFIX;FILTER" "ENVIRONMENT" ${ARGN})
  if(NOT run_BATCHES)
    set(run_BATCHES 1)
  endif()
  set(labels)
  if(label)
    set(labels LABELS ${label})
  endif()
  if(NOT QV_TEST_BATCHES)
    set(filter)
    if(run_FILTER)
      set(filter TEST_FILTER "${run_FILTER}")
    endif()
    gtest_discover_tests(${target} TEST_PREFIX "${run_PREFIX}" ${filter}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ${labels} ENVIRONMENT "${run_ENVIRONMENT}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
      DISCOVERY_TIMEOUT 60)
    return()
  endif()
  set(args)
  if(run_FILTER)
    set(args "--gtest_filter=${run_FILTER}")
  endif()
  math(EXPR last "${run_BATCHES} - 1")
  foreach(index RANGE ${last})
    set(name "${run_PREFIX}${target}.batch_${index}_of_${run_BATCHES}")
    add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/run_test_batch.sh
      $<TARGET_FILE:${target}> ${args} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # ctest starts the longest first: a program's batches take its weight.
    set_tests_properties(${name} PROPERTIES ${labels} SKIP_RETURN_CODE 77 COST ${run_BATCHES})
    set_property(TEST ${name} PROPERTY ENVIRONMENT ${run_ENVIRONMENT} GTEST_TOTAL_SHARDS=${run_BATCHES}
      GTEST_SHARD_INDEX=${index})
  endforeach()
endfunction()

set(QV_TEST_OPT "" CACHE STRING "experiment")
option(QV_TEST_PCH "experiment" OFF)
set(QV_TEST_PCH_STD <gtest/gtest.h> <algorithm> <atomic> <chrono> <cstdint> <cstring> <functional> <map>
  <memory> <mutex> <optional> <string> <string_view> <thread> <utility> <vector>)
set(QV_TEST_PCH_QT <QAbstractButton> <QApplication> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QPointer>
  <QVBoxLayout> <QWidget>)
set(QV_TEST_PCH_BOOST <boost/thread/thread.hpp> <boost/thread/mutex.hpp> <boost/thread/condition_variable.hpp>)
function(qv_test_build target folder)
  if(QV_TEST_OPT)
    target_compile_options(${target} PRIVATE ${QV_TEST_OPT})
  endif()
  if(QV_TEST_PCH)
    set(headers ${QV_TEST_PCH_STD})
    if(NOT folder STREQUAL "engine")
      list(APPEND headers ${QV_TEST_PCH_QT} ${QV_TEST_PCH_BOOST})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

# One test program per folder under tests/: every .cpp of it. Its batches:
# QV_TEST_BATCHES_<folder>, 1 when unset.
function(qv_tests folder)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  # Every test program starts with the test environment (tests/support).
  add_executable(${target} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/test_environment.cpp)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  if(QV_TSAN)
    target_compile_definitions(${target} PRIVATE QV_TSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tests/tsan.supp")
  endif()
  qv_test_build(${target} ${folder})
  qv_test_runs(${target} ${folder} BATCHES "${QV_TEST_BATCHES_${folder}}" ENVIRONMENT "${QV_TEST_ENVIRONMENT}")
endfunction()

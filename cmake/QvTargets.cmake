# A unity build compiles a library's files eight to a compiler run, so that
# their common headers are read once for eight: the libraries build in about
# a third of the time. Off by default (one changed file recompiles its seven
# neighbours); CI turns it on. A file whose file-local names clash with a
# neighbour's sets SKIP_UNITY_BUILD_INCLUSION. The test programs' files
# share too many names for it.
option(QV_UNITY_BUILD "Compile the libraries eight files to a compiler run" OFF)

# One static library per source folder: every .cpp of the folder.
function(qv_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${QV_UNITY_BUILD})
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

# The optimisation of the test programs' own files (the libraries they test
# keep the build type's): -O1 takes a third less time than -O2 to compile
# the large test files.
set(QV_TEST_OPTIMIZATION "" CACHE STRING "Optimisation flag of the test programs' own files, e.g. -O1 (empty: the build type's)")
function(qv_test_optimization target)
  if(QV_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE ${QV_TEST_OPTIMIZATION})
  endif()
endfunction()

# One test program per folder under tests/: every .cpp of it.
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
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  if(QV_TSAN)
    target_compile_definitions(${target} PRIVATE QV_TSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tests/tsan.supp")
  endif()
  qv_test_optimization(${target})
  # Suites named UnderX run only under an X server, in tests of their own.
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_FILTER "-*UnderX*"
    PROPERTIES LABELS ${folder} ENVIRONMENT "${QV_TEST_ENVIRONMENT}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
    DISCOVERY_TIMEOUT 60)
endfunction()

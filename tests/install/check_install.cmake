# Installs the build into a fresh prefix and checks that the program, its map
# page with Leaflet and icons, and the desktop entry are in place, the page
# where the program looks for it. Run by CTest with -DBUILD_DIR, -DPREFIX,
# -DBINDIR, -DDATADIR, -DLIBDIR, -DDATA_FROM_EXE and -DPAGE_DIR.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(program ${PREFIX}/${BINDIR}/quorvel-setup)
if(NOT EXISTS ${program} OR IS_DIRECTORY ${program})
  message(FATAL_ERROR "missing ${program}")
endif()
execute_process(COMMAND test -x ${program} RESULT_VARIABLE executable)
if(NOT executable EQUAL 0)
  message(FATAL_ERROR "${program} is not executable")
endif()

# The web engine's module, loaded when the map first opens.
set(module ${PREFIX}/${LIBDIR}/quorvel-setup/quorvel-webview.so)
if(NOT EXISTS ${module})
  message(FATAL_ERROR "missing ${module}")
endif()

# The data folder as the program finds it from its own folder.
get_filename_component(data ${PREFIX}/${BINDIR}/${DATA_FROM_EXE} ABSOLUTE)
if(NOT data STREQUAL "${PREFIX}/${DATADIR}/quorvel-setup")
  message(FATAL_ERROR "the program looks in ${data}, the files are in ${PREFIX}/${DATADIR}/quorvel-setup")
endif()
foreach(name kdv.html leaflet.js leaflet.css panel_truck_32.png circle.ico)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PAGE_DIR}/${name} ${data}/${name}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${data}/${name} is missing or not the build's")
  endif()
endforeach()

set(entry ${PREFIX}/${DATADIR}/applications/quorvel-setup.desktop)
if(NOT EXISTS ${entry})
  message(FATAL_ERROR "missing ${entry}")
endif()
file(STRINGS ${entry} exec REGEX "^Exec=.*quorvel-setup")
if(NOT exec)
  message(FATAL_ERROR "${entry} does not start quorvel-setup")
endif()
file(REMOVE_RECURSE ${PREFIX})

# Installs the build into a fresh prefix and checks that the program, its map
# page with Leaflet and icons, the desktop entry and its icon in the hicolor
# theme are in place, the page where the program looks for it, and that a
# program in the prefix loads the web view module from the prefix only, never
# from the build. Run by CTest with -DBUILD_DIR, -DPREFIX, -DBINDIR,
# -DDATADIR, -DLIBDIR, -DDATA_FROM_EXE, -DPAGE_DIR, -DPROBE (a program that
# prints the module file it mapped) and -DICON_SIZES (comma-separated).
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

# The entry's icon: a PNG of each size in the hicolor theme.
file(STRINGS ${entry} icon REGEX "^Icon=")
if(NOT icon STREQUAL "Icon=quorvel-setup")
  message(FATAL_ERROR "${entry} names the icon '${icon}', not Icon=quorvel-setup")
endif()
string(REPLACE "," ";" sizes "${ICON_SIZES}")
foreach(size ${sizes})
  set(png ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/quorvel-setup.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "missing ${png}")
  endif()
  # The signature, then the width and height of the IHDR chunk.
  file(READ ${png} head LIMIT 24 HEX)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" side "${side}")
  string(LENGTH "${side}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(side "${zeros}${side}")
  if(NOT head STREQUAL "89504e470d0a1a0a0000000d49484452${side}${side}")
    message(FATAL_ERROR "${png} is not a ${size}x${size} PNG")
  endif()
endforeach()

# A program in the prefix loads the prefix's module; with that one gone it
# loads none, though the build's module is still there.
set(module_in_build ${BUILD_DIR}/quorvel-webview.so)
if(NOT EXISTS ${module_in_build})
  message(FATAL_ERROR "missing ${module_in_build}")
endif()
set(probe ${PREFIX}/${BINDIR}/qv_webview_probe)
file(COPY_FILE ${PROBE} ${probe})
file(REAL_PATH ${module} module)
foreach(expected "${module}" "none")
  execute_process(COMMAND ${probe} OUTPUT_VARIABLE mapped OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT mapped STREQUAL expected)
    message(FATAL_ERROR "a program in the prefix mapped '${mapped}' (exit ${result}), not ${expected}")
  endif()
  file(REMOVE ${module})
endforeach()
# In the build tree it finds the build's module by its own place.
execute_process(COMMAND ${PROBE} OUTPUT_VARIABLE mapped OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REAL_PATH ${module_in_build} module_in_build)
if(NOT mapped STREQUAL module_in_build)
  message(FATAL_ERROR "the build tree's program mapped '${mapped}', not ${module_in_build}")
endif()
file(REMOVE_RECURSE ${PREFIX})

# Installs the game into a fresh prefix outside the build, then runs the installed program headless with the
# source tree and the build folder out of its reach (hidden under empty mounts when the machine allows it),
# and checks it found its own data in the prefix and drove the test track, with the pictures the build painted
# (installed beside the data): the player's picture cache stays empty, since nothing had to be painted.
#   -DBUILD=<build folder> -DSOURCE=<source tree>
string(RANDOM LENGTH 8 tag)
set(base "$ENV{TMPDIR}")
if(NOT base)
  set(base /tmp)
endif()
set(prefix ${base}/offroad-install-${tag})
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} RESULT_VARIABLE r OUTPUT_QUIET
                ERROR_VARIABLE err)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()
foreach(f bin/offroad share/offroad/vehicles.json share/offroad/pictures/hudDial-r1-512x512.rgba
          share/applications/offroad.desktop
          share/icons/hicolor/scalable/apps/offroad.svg share/metainfo/offroad.metainfo.xml)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()

unset(ENV{OFFROAD_DATA_DIR})
set(run ${prefix}/bin/offroad --headless --scene testTrack --seconds 1 --save :memory:)
execute_process(COMMAND unshare --mount --propagation private true RESULT_VARIABLE canHide OUTPUT_QUIET ERROR_QUIET)
if(canHide EQUAL 0)
  string(JOIN " " command ${run})
  execute_process(COMMAND unshare --mount --propagation private sh -c
                          "mount -t tmpfs none '${SOURCE}' || exit 8; [ ! -d '${BUILD}' ] || mount -t tmpfs none '${BUILD}' || exit 8; if ls -A '${SOURCE}' | grep -q .; then exit 9; fi; cd / && exec ${command}"
                  RESULT_VARIABLE r OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
  message("this machine cannot hide the source tree; the installed program runs beside it")
  execute_process(COMMAND ${run} WORKING_DIRECTORY / RESULT_VARIABLE r OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
file(REMOVE_RECURSE ${prefix})
message("${out}${err}")
if(NOT r EQUAL 0)
  message(FATAL_ERROR "the installed program exited ${r}")
endif()
if(NOT out MATCHES "app: data from ${prefix}/share/offroad\n")
  message(FATAL_ERROR "the installed program did not take its data from the prefix")
endif()
if(NOT out MATCHES "ran 60 frames headless in scene 'testTrack'")
  message(FATAL_ERROR "the installed program did not drive the test track")
endif()
file(GLOB painted "$ENV{XDG_CACHE_HOME}/offroad/pictures/*")
if(painted)
  message(FATAL_ERROR "the installed program painted pictures it was shipped with: ${painted}")
endif()

# Finishes the page after each link (cmake -P, from Web.cmake): index.html with the sizes of the
# two downloads written in, the icon, and a gzip copy beside each file for servers that send
# precompressed files (scripts/web serve does).
#   -DSOURCE=src/platform/web -DSITE=<output folder> -DGZIP=<gzip program>
file(SIZE ${SITE}/gatehold.wasm GATEHOLD_WASM_BYTES)
file(SIZE ${SITE}/gatehold.data GATEHOLD_DATA_BYTES)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/icon.svg ${SITE}/icon.svg COPYONLY)
foreach(name index.html icon.svg gatehold.js gatehold.wasm gatehold.data)
  # -n: no name or time inside, so the same file gives the same copy.
  execute_process(COMMAND ${GZIP} -9 -n -c ${SITE}/${name} OUTPUT_FILE ${SITE}/${name}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip of ${SITE}/${name} failed")
  endif()
endforeach()

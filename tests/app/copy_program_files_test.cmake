# The build's copy into the program folder, run three times as three builds
# would run it: a new folder gets every file; a file the build put there and
# nothing changed follows a new version of its source; a file the program
# saved over since keeps what the program saved.
#   cmake -DSCRIPT=<CopyProgramFiles.cmake> -DWORK=<folder> -P this file
file(REMOVE_RECURSE ${WORK})
set(source ${WORK}/source)
set(program ${WORK}/bin)
file(WRITE ${source}/Qoradine.scn "shipped 1\n")
file(WRITE ${source}/Help/index.html "help 1\n")
file(WRITE ${source}/TZ.tz_def "zone 1\n")

function(put)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCES=${source} -DPROGRAM_DIR=${program}
                          -DSHIPPED_DIR=${WORK}/shipped -DRECORD_DIR=${WORK}/record
                          -P ${SCRIPT}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the copy failed: ${result}")
  endif()
endfunction()

function(expect file text)
  file(READ ${file} got)
  if(NOT got STREQUAL text)
    message(FATAL_ERROR "${file} holds \"${got}\", not \"${text}\"")
  endif()
endfunction()

put()
expect(${program}/Qoradine.scn "shipped 1\n")
expect(${program}/Help/index.html "help 1\n")
expect(${WORK}/shipped/Help/index.html "help 1\n")

# The program saves its technique file; the sources change.
file(WRITE ${program}/Qoradine.scn "saved by the program\n")
file(WRITE ${source}/Qoradine.scn "shipped 2\n")
file(WRITE ${source}/TZ.tz_def "zone 2\n")
put()
expect(${program}/Qoradine.scn "saved by the program\n")
expect(${program}/TZ.tz_def "zone 2\n")
expect(${WORK}/shipped/Qoradine.scn "shipped 2\n")

# A file the user removed comes back; one saved again stays.
file(REMOVE ${program}/TZ.tz_def)
put()
expect(${program}/TZ.tz_def "zone 2\n")
expect(${program}/Qoradine.scn "saved by the program\n")
file(REMOVE_RECURSE ${WORK})

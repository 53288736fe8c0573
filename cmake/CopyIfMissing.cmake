# cmake -DSRC=from -DDST=to -P CopyIfMissing.cmake
if(NOT EXISTS "${DST}")
  get_filename_component(dir "${DST}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  configure_file("${SRC}" "${DST}" COPYONLY)
endif()

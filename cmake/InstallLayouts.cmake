# Puts layouts/ into the report folder of CMAKE_INSTALL_PREFIX, without overwriting a layout that the office
# has edited. A layout counts as edited when it differs from the copy that the last installation left in
# ".shipped".
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH source)
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/QZ2Rep")
file(MAKE_DIRECTORY "${folder}/.shipped")

file(GLOB names RELATIVE "${source}/layouts" "${source}/layouts/*")
foreach(name IN LISTS names)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${folder}/${name}" "${folder}/.shipped/${name}"
                  RESULT_VARIABLE differs ERROR_QUIET)
  if(EXISTS "${folder}/${name}" AND differs)
    message(STATUS "Keeping edited: ${folder}/${name}")
  else()
    file(COPY_FILE "${source}/layouts/${name}" "${folder}/${name}")
  endif()
  file(COPY_FILE "${source}/layouts/${name}" "${folder}/.shipped/${name}")
endforeach()

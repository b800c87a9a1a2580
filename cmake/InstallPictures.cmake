# Gives the counter in CMAKE_INSTALL_PREFIX its two pictures, unless the office has pictures there already.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH source)
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

if(NOT EXISTS "${folder}/QZ2Pict")
  file(MAKE_DIRECTORY "${folder}/QZ2Pict")
  file(COPY_FILE "${source}/art/pictures/banner.jpg" "${folder}/QZ2Pict/picture1.jpg")
endif()
if(NOT EXISTS "${folder}/VOInfoVQ.DLL")
  file(COPY_FILE "${source}/art/pictures/emblem.jpg" "${folder}/VOInfoVQ.DLL")
endif()

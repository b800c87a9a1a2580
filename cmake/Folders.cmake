# Every folder of src/ is one library, named after its path: ui/lists is ui_lists.

# Parsing Qt's headers is most of a compilation, so it is done once for the folders without
# windows and once for those with them.
file(CONFIGURE OUTPUT pch.cpp CONTENT "// Carries the precompiled headers.\n")
foreach(module Core Widgets)
  add_library(pch_${module} OBJECT ${PROJECT_BINARY_DIR}/pch.cpp)
  target_link_libraries(pch_${module} PRIVATE Qt6::${module})
  target_precompile_headers(pch_${module} PRIVATE
    <algorithm> <functional> <map> <memory> <optional> <span> <variant> <vector>
    <QByteArray> <QDateTime> <QHash> <QObject> <QString> <QStringList> <QVariant>)
endforeach()
target_precompile_headers(pch_Widgets PRIVATE
  <QApplication> <QDialog> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPushButton> <QStyleOption>
  <QTimer>)

# Lets the target's sources, and those of whatever links it, include "<prefix>/...". Nothing else is
# on the include path, so a folder can include only what it links.
function(vu_publish_headers target directory prefix)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  cmake_path(GET prefix PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${directory} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# A file that ends in _posix.cpp or _posix_test.cpp is built only for systems other than Windows, and one that
# ends in _win32.cpp or _win32_test.cpp only for Windows. "windows" in a file name means a program's windows.
function(vu_this_system_only variable)
  if(WIN32)
    list(FILTER ${variable} EXCLUDE REGEX "_posix(_test)?\\.cpp$")
  else()
    list(FILTER ${variable} EXCLUDE REGEX "_win32(_test)?\\.cpp$")
  endif()
  set(${variable} ${${variable}} PARENT_SCOPE)
endfunction()

# vu_folder(<path> <Core|Widgets> [USES <folders and libraries>] [PRIVATE <libraries>])
function(vu_folder path module)
  cmake_parse_arguments(ARG "" "" "USES;PRIVATE" ${ARGN})
  string(REPLACE "/" "_" target ${path})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${path}/*.cpp ${path}/*.h)
  vu_this_system_only(sources)
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC Qt6::${module} ${ARG_USES} PRIVATE ${ARG_PRIVATE})
  target_precompile_headers(${target} REUSE_FROM pch_${module})
  set_target_properties(${target} PROPERTIES AUTOMOC ON VU_MODULE ${module} VU_USES "${ARG_USES}")
  vu_publish_headers(${target} ${CMAKE_CURRENT_SOURCE_DIR}/${path} ${path})
  set_property(GLOBAL APPEND PROPERTY VU_FOLDERS ${path})
endfunction()

# What the Windows build needs beyond the toolchain file.

# The programs run under Wine, each build folder with a Wine of its own. Wine finds the DLLs of Qt and of
# the MinGW run-time through WINEPATH; without them a program ends at once, with code 53.
set(wine_path ${VU_WINDOWS_PREFIX}/bin /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
# Off screen, Qt reads the faces from the Windows fonts folder itself, where Wine has none: that folder
# gets the build machine's own, the faces the Linux tests draw with.
# Debian's Wine has no preloader to reserve the fixed address of the shared user data before the kernel
# places the loader's heap, which it puts anywhere in the gigabyte above the loader: now and then the heap
# lies there, and Wine ends at once with code 1, having written nothing ("failed to map the shared user
# data", an error it keeps quiet). Without address randomisation the heap lies just above the loader.
file(WRITE ${PROJECT_BINARY_DIR}/wine-run
     "#!/bin/sh\n"
     "export WINEPREFIX='${PROJECT_BINARY_DIR}/wine' WINEPATH='${wine_path}' WINEDEBUG=-all\n"
     "fonts=\"$WINEPREFIX/drive_c/windows/Fonts\"\n"
     "[ ! -d \"$fonts\" ] || [ -e \"$fonts/DejaVuSans.ttf\" ] || ln -s /usr/share/fonts/truetype/*/*.ttf \"$fonts\" 2>/dev/null\n"
     "exec setarch -R wine \"$@\"\n")
file(CHMOD ${PROJECT_BINARY_DIR}/wine-run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)

# The build has no SVG renderer: a tool of the build machine, on the build machine's Qt, draws each
# picture as PNG, which is embedded in the drawing's place.
include(ExternalProject)
set(picture_renderer ${PROJECT_BINARY_DIR}/picture-renderer/picture-renderer)
ExternalProject_Add(picture_renderer
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/art/renderer
  BINARY_DIR ${PROJECT_BINARY_DIR}/picture-renderer
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${picture_renderer})

# vu_render_picture(<svg> <name> <variable>): renders the file as <name>.png and <name>@2x.png under the
# build folder's pictures/, and appends the files made to <variable>. A drawing in the icon theme's ink
# comes twice more, as <name>.light: its ink black in the one and white in the other, so that it can be
# drawn in any colour.
function(vu_render_picture svg name variable)
  set(base ${PROJECT_BINARY_DIR}/pictures/${name})
  file(READ ${svg} text)
  string(FIND "${text}" "#232629" ink)
  if(ink GREATER -1)
    set(made ${base}.png ${base}@2x.png ${base}.light.png ${base}.light@2x.png)
    set(ink ink)
  else()
    set(made ${base}.png ${base}@2x.png)
    set(ink "")
  endif()
  cmake_path(GET base PARENT_PATH folder)
  add_custom_command(OUTPUT ${made} COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${picture_renderer} ${svg} ${base} ${ink}
                     DEPENDS ${svg} picture_renderer VERBATIM)
  set(${variable} ${${variable}} ${made} PARENT_SCOPE)
endfunction()

# vu_add_rendered_pictures(<target> <svg>...): embeds the drawings of art/ that are given, and the icon
# theme's pictures that ui/framework/images.cpp names, where the program looks for them.
function(vu_add_rendered_pictures target)
  foreach(svg IN LISTS ARGN)
    cmake_path(GET svg STEM name)
    vu_render_picture(${svg} art/${name} pngs)
  endforeach()

  find_path(theme actions/22/edit-find.svg PATHS /usr/share/icons/breeze NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(STRINGS ${PROJECT_SOURCE_DIR}/src/ui/framework/images.cpp rows REGEX "^ *{\"[A-Za-z0-9_]+\", {")
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "}, \"([^\":]+)\"")
      continue()
    endif()
    set(source ${CMAKE_MATCH_1})
    if(source MATCHES "/")
      set(names ${source}) # a picture of a given folder and size
    else()
      set(names actions/16/${source} actions/22/${source}) # a line drawing of either grid
    endif()
    foreach(name IN LISTS names)
      if(EXISTS ${theme}/${name}.svg AND NOT name IN_LIST done) # as on Linux, a missing one draws nothing
        list(APPEND done ${name})
        vu_render_picture(${theme}/${name}.svg icons/${name} pngs)
      endif()
    endforeach()
  endforeach()
  qt_add_resources(${target} pictures PREFIX / BASE ${PROJECT_BINARY_DIR}/pictures FILES ${pngs})
endfunction()

# vu_routine_table(<target>...): writes <program>.routines beside each program as it is linked, the table
# by which a copy stripped of its debugging information still names its routines in the error log.
string(REGEX REPLACE "nm$" "" binary_tools ${CMAKE_NM})
function(vu_routine_table)
  foreach(target IN LISTS ARGN)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${PROJECT_SOURCE_DIR}/cmake/routine-table ${binary_tools} $<TARGET_FILE:${target}>
                               $<TARGET_FILE:${target}>.routines VERBATIM)
  endforeach()
endfunction()

# Where `cmake --install` puts the game, relative to the prefix, and where the game looks for
# its resources relative to its own files. Only relative paths are compiled in: an installed
# copy works under any prefix, from any working directory and after the prefix is moved, and
# never reads the build tree.
include(GNUInstallDirs)

set(KV_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
# The game library for the Java host is private to the game: a folder of its own under lib/.
set(KV_INSTALL_LIBDIR lib/kestravane CACHE STRING "Folder of the game library for the Java host (relative)")
set(KV_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/kestravane)
foreach(dir KV_INSTALL_BINDIR KV_INSTALL_LIBDIR KV_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix, not ${${dir}}")
  endif()
endforeach()

# kv_relative(<var> <from folder> <to folder>): the path from one folder to another.
function(kv_relative var from to)
  file(RELATIVE_PATH rel "${from}" "${to}")
  if(rel STREQUAL "")
    set(rel ".")
  endif()
  set(${var} "${rel}" PARENT_SCOPE)
endfunction()

# From the executable's folder and from the library's folder: the installed data folder first,
# then the build tree's resources (build/bin and build/lib both sit beside build/Resources).
kv_relative(from_bin_installed /prefix/${KV_INSTALL_BINDIR} /prefix/${KV_INSTALL_DATADIR})
kv_relative(from_lib_installed /prefix/${KV_INSTALL_LIBDIR} /prefix/${KV_INSTALL_DATADIR})
kv_relative(from_bin_build ${CMAKE_BINARY_DIR}/bin ${KV_RESOURCES_DIR})
kv_relative(from_lib_build ${CMAKE_BINARY_DIR}/lib ${KV_RESOURCES_DIR})
set(KV_RESOURCES_FROM_PROGRAM "${from_bin_installed}:${from_bin_build}")
set(KV_RESOURCES_FROM_LIBRARY "${from_lib_installed}:${from_lib_build}")

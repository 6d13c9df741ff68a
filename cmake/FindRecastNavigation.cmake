# Finds Recast/Detour as Debian's librecast-dev installs it: headers in include/recastnavigation,
# one shared library per module, no CMake package or pkg-config file.
#
# Imported targets:
#   RecastNavigation::Recast  RecastNavigation::Detour  RecastNavigation::DetourCrowd
#   RecastNavigation::DetourTileCache
#   RecastNavigation::RecastNavigation  (all of the above)
# The headers include each other by bare name, so the include directory is the
# recastnavigation folder itself; our code writes #include <DetourCrowd.h>.

find_path(RecastNavigation_INCLUDE_DIR NAMES Recast.h DetourNavMesh.h
          PATH_SUFFIXES recastnavigation)
find_library(RecastNavigation_Recast_LIBRARY NAMES Recast)
find_library(RecastNavigation_Detour_LIBRARY NAMES Detour)
find_library(RecastNavigation_DetourCrowd_LIBRARY NAMES DetourCrowd)
find_library(RecastNavigation_DetourTileCache_LIBRARY NAMES DetourTileCache)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation
  REQUIRED_VARS RecastNavigation_INCLUDE_DIR
                RecastNavigation_Recast_LIBRARY
                RecastNavigation_Detour_LIBRARY
                RecastNavigation_DetourCrowd_LIBRARY
                RecastNavigation_DetourTileCache_LIBRARY)

if(RecastNavigation_FOUND)
  set(RecastNavigation_INCLUDE_DIRS ${RecastNavigation_INCLUDE_DIR})
  foreach(module Recast Detour DetourCrowd DetourTileCache)
    if(NOT TARGET RecastNavigation::${module})
      add_library(RecastNavigation::${module} UNKNOWN IMPORTED)
      set_target_properties(RecastNavigation::${module} PROPERTIES
        IMPORTED_LOCATION "${RecastNavigation_${module}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}")
    endif()
  endforeach()
  # Module dependencies, so that linking one module brings in what it needs.
  set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY
               INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
  set_property(TARGET RecastNavigation::DetourTileCache APPEND PROPERTY
               INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
  if(NOT TARGET RecastNavigation::RecastNavigation)
    add_library(RecastNavigation::RecastNavigation INTERFACE IMPORTED)
    set_property(TARGET RecastNavigation::RecastNavigation PROPERTY INTERFACE_LINK_LIBRARIES
                 RecastNavigation::Recast RecastNavigation::Detour
                 RecastNavigation::DetourCrowd RecastNavigation::DetourTileCache)
  endif()
endif()

mark_as_advanced(RecastNavigation_INCLUDE_DIR RecastNavigation_Recast_LIBRARY
                 RecastNavigation_Detour_LIBRARY RecastNavigation_DetourCrowd_LIBRARY
                 RecastNavigation_DetourTileCache_LIBRARY)

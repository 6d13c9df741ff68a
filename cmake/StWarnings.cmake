# Warnings for our own targets only: system headers (Bullet, Recast, SDL) stay quiet.
function(st_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers -Werror)
endfunction()

# Libraries whose classes register themselves during static initialisation must be linked
# whole, or the linker drops their unreferenced object files and the classes never register.
function(st_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# Layers append their registering libraries here (engine components, game behaviours).
set_property(GLOBAL PROPERTY ST_REGISTERED_LIBS "")
function(st_registered_library lib)
  set_property(GLOBAL APPEND PROPERTY ST_REGISTERED_LIBS ${lib})
endfunction()

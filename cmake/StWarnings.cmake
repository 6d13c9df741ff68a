# Warnings for our own targets only: system headers (Bullet, Recast, SDL) stay quiet.
function(st_target_warnings target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The fuzz build's clang: warnings stay on but do not stop it (the gcc builds keep -Werror).
    target_compile_options(${target} PRIVATE -Wall -Wno-unused-private-field)
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers -Werror
                                           # GCC 12 reports std::string concatenation at -O3
                                           # as overlapping memcpy (GCC bug 105329)
                                           -Wno-restrict)
endfunction()

# Libraries whose classes register themselves during static initialisation: a program that
# only links their archives would drop the unreferenced object files and the classes would
# never register. Programs therefore take those objects directly; the archives still come
# through the normal link, but the linker pulls nothing from them twice.
set_property(GLOBAL PROPERTY ST_REGISTERED_LIBS "")
function(st_registered_library lib)
  set_property(GLOBAL APPEND PROPERTY ST_REGISTERED_LIBS ${lib})
endfunction()

function(st_link_registered target)
  get_property(libs GLOBAL PROPERTY ST_REGISTERED_LIBS)
  foreach(lib ${libs})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()

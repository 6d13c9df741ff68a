# Warnings for our own targets only: system headers (Bullet, Recast, SDL) stay quiet.
function(st_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers -Werror)
endfunction()

function(ddc_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough
                                           # Records are written with designated initialisers that
                                           # leave unused fields at their defaults.
                                           -Wno-missing-field-initializers)
  if(DDC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

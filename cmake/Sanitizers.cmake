# One switch for the whole tree: a sanitizer build instruments everything it
# compiles, so a signed overflow or an out-of-bounds read stops the tests.
if(QUELLSTONE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

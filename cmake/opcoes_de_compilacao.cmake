# What every target of the project is compiled with, linked PRIVATE by each. The presets turn the
# warnings into errors (CMAKE_COMPILE_WARNING_AS_ERROR); a packager's build only shows them.
# Third-party code built with the tests (GoogleTest for Windows) gets none of it.
option(VELARIM_SANITIZADORES "Build with the address and undefined-behaviour sanitizers" OFF)

add_library(velarim_opcoes_de_compilacao INTERFACE)
target_compile_options(velarim_opcoes_de_compilacao INTERFACE -Wall -Wextra -Wpedantic)
if(VELARIM_SANITIZADORES)
    set(sanitizadores -fsanitize=address,undefined -fno-sanitize-recover=all)
    target_compile_options(velarim_opcoes_de_compilacao INTERFACE
        ${sanitizadores} -fno-omit-frame-pointer)
    target_link_options(velarim_opcoes_de_compilacao INTERFACE ${sanitizadores})
endif()

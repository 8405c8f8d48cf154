# The client side of Wayland's xdg-shell and xdg-decoration, generated from the system's own
# protocol files, for asking the compositor what space it offers a window (espaco_no_wayland.cpp).
enable_language(C)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(PROTOCOLOS_WAYLAND wayland-protocols pkgdatadir)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
if(NOT PROTOCOLOS_WAYLAND OR NOT WAYLAND_SCANNER)
    message(FATAL_ERROR "wayland-protocols and wayland-scanner are needed (Debian: wayland-protocols, libwayland-dev)")
endif()

# The shell itself, and the decoration a title bar drawn by the compositor comes from.
set(gerado ${CMAKE_CURRENT_BINARY_DIR}/wayland)
set(codigo_gerado)
foreach(protocolo IN ITEMS stable/xdg-shell/xdg-shell
                           unstable/xdg-decoration/xdg-decoration-unstable-v1)
    get_filename_component(nome ${protocolo} NAME)
    set(xml ${PROTOCOLOS_WAYLAND}/${protocolo}.xml)
    add_custom_command(OUTPUT ${gerado}/${nome}-client-protocol.h ${gerado}/${nome}-protocol.c
        COMMAND ${CMAKE_COMMAND} -E make_directory ${gerado}
        COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${gerado}/${nome}-client-protocol.h
        COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${gerado}/${nome}-protocol.c
        DEPENDS ${xml}
        VERBATIM)
    list(APPEND codigo_gerado ${gerado}/${nome}-client-protocol.h ${gerado}/${nome}-protocol.c)
endforeach()
target_sources(velarim_janela PRIVATE linux/espaco_no_wayland.cpp ${codigo_gerado})
target_include_directories(velarim_janela PRIVATE ${gerado})
target_link_libraries(velarim_janela PRIVATE PkgConfig::WAYLAND_CLIENT)

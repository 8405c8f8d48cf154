# Starts the real program in one environment and checks what it says on stderr.
#   AMBIENTE  VAR=value, separated by commas, over an environment without DISPLAY,
#             WAYLAND_DISPLAY, QT_QPA_PLATFORM and XDG_SESSION_TYPE; a + in a value stands for the
#             ; between QT_QPA_PLATFORM's platforms
#   ESPERADO  regular expression for the line
#   SEM_WAYLAND  run a copy whose Qt finds every platform plugin but Wayland's, as on a system
#             without qt6-wayland
#   RODA      the program must start and keep running; ESPERADO must then match what the
#             toolkit printed on the way
#   MOSTRA    however the program ends, ESPERADO must match what it printed
# Without RODA, the program must end with a plain failure status and exactly one line.
set(pasta "${CMAKE_CURRENT_BINARY_DIR}/linha_de_arranque.${NOME}")
file(REMOVE_RECURSE "${pasta}")
file(MAKE_DIRECTORY "${pasta}/execucao" "${pasta}/plugins/platforms")
file(CHMOD "${pasta}/execucao" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(programa "${PROGRAMA}")
if(SEM_WAYLAND)
    # Qt reads qt.conf next to the program, so a copy there sees only these plugins.
    file(COPY "${PROGRAMA}" DESTINATION "${pasta}")
    get_filename_component(nome_do_programa "${PROGRAMA}" NAME)
    set(programa "${pasta}/${nome_do_programa}")
    file(WRITE "${pasta}/qt.conf" "[Paths]\nPlugins = plugins\n")
    file(GLOB tipos LIST_DIRECTORIES true RELATIVE "${PLUGINS_QT}" "${PLUGINS_QT}/*")
    foreach(tipo IN LISTS tipos)
        if(tipo STREQUAL "platforms")
            file(GLOB plataformas RELATIVE "${PLUGINS_QT}/platforms" "${PLUGINS_QT}/platforms/*")
            list(FILTER plataformas EXCLUDE REGEX "wayland")
            foreach(p IN LISTS plataformas)
                file(CREATE_LINK "${PLUGINS_QT}/platforms/${p}" "${pasta}/plugins/platforms/${p}"
                     SYMBOLIC)
            endforeach()
        elseif(NOT tipo MATCHES "^wayland")
            file(CREATE_LINK "${PLUGINS_QT}/${tipo}" "${pasta}/plugins/${tipo}" SYMBOLIC)
        endif()
    endforeach()
endif()

set(ambiente "XDG_RUNTIME_DIR=${pasta}/execucao")
foreach(var IN ITEMS DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE)
    list(APPEND ambiente "--unset=${var}")
endforeach()
string(REPLACE "," ";" pedidos "${AMBIENTE}")
foreach(pedido IN LISTS pedidos)
    string(REPLACE "+" "\\;" pedido "${pedido}")
    list(APPEND ambiente "${pedido}")
endforeach()

if(RODA)
    set(limite TIMEOUT 3)
else()
    set(limite TIMEOUT 20)
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${ambiente} ${programa}
    RESULT_VARIABLE estado
    OUTPUT_VARIABLE saida
    ERROR_VARIABLE erros
    ${limite})
file(REMOVE_RECURSE "${pasta}")

if(MOSTRA)
    if(NOT erros MATCHES "${ESPERADO}")
        message(FATAL_ERROR "expected /${ESPERADO}/; the program ended with '${estado}' after:\n${erros}")
    endif()
    return()
endif()
if(RODA)
    if(NOT estado MATCHES "timeout" OR NOT erros MATCHES "${ESPERADO}")
        message(FATAL_ERROR "expected the game to keep running and to show the toolkit's "
                            "/${ESPERADO}/; it ended with '${estado}' after:\n${erros}")
    endif()
    return()
endif()
if(NOT estado MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the program did not exit normally: ${estado}\n${erros}")
endif()
if(estado EQUAL 0)
    message(FATAL_ERROR "the program exited 0 without a display")
endif()
if(NOT saida STREQUAL "")
    message(FATAL_ERROR "unexpected output: ${saida}")
endif()
if(NOT erros MATCHES "^velarim: [^\n]*\n$")
    message(FATAL_ERROR "expected exactly one line, got:\n${erros}")
endif()
string(REGEX REPLACE "\n$" "" linha "${erros}")
if(NOT linha MATCHES "${ESPERADO}")
    message(FATAL_ERROR "expected a line matching /${ESPERADO}/, got:\n${erros}")
endif()

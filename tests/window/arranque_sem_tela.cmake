# Starting the game where no display can be opened ends with one clear line and a plain
# failure status, never the toolkit's abort.
string(REPLACE "," ";" ambiente "${AMBIENTE}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${ambiente} ${PROGRAMA}
    RESULT_VARIABLE estado
    OUTPUT_VARIABLE saida
    ERROR_VARIABLE erros
    TIMEOUT 20)
if(NOT estado MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the program did not exit normally: ${estado}\n${erros}")
endif()
if(estado EQUAL 0)
    message(FATAL_ERROR "the program exited 0 without a display")
endif()
if(NOT saida STREQUAL "")
    message(FATAL_ERROR "unexpected output: ${saida}")
endif()
if(NOT erros MATCHES "^velarim: nenhuma tela gráfica disponível[^\n]*\n$")
    message(FATAL_ERROR "expected exactly one line about the missing display, got:\n${erros}")
endif()

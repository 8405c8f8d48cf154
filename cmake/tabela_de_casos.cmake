# A table of test cases is a list of rows written "a|b|c". velarim_ler_caso(ROW NAME...) sets
# each NAME to its field of ROW in the caller. The last NAME takes the rest of the row, '|'
# included. Fields may hold ';' and brackets, which CMake's list commands would split on.
function(velarim_ler_caso linha)
    list(LENGTH ARGN campos)
    if(campos LESS 2)
        message(FATAL_ERROR "velarim_ler_caso needs at least two field names")
    endif()
    math(EXPR antes_do_ultimo "${campos} - 1")
    string(REPEAT "([^|]*)\\|" ${antes_do_ultimo} padrao)
    if(NOT linha MATCHES "^${padrao}(.*)$")
        message(FATAL_ERROR "test case '${linha}' needs ${campos} fields: ${ARGN}")
    endif()
    set(i 0)
    foreach(nome IN LISTS ARGN)
        math(EXPR i "${i} + 1")
        set(${nome} "${CMAKE_MATCH_${i}}" PARENT_SCOPE)
    endforeach()
endfunction()

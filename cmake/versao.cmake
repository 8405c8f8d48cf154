# The version and its date are written once, in the newest entry of debian/changelog.
# Sets VELARIM_VERSAO (0.1.0) and VELARIM_DATA_VERSAO (2026-12-16) in the caller.
function(velarim_ler_versao changelog)
    # A new entry configures again by itself, so no build carries the version before it.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
    file(STRINGS "${changelog}" cabecalho LIMIT_COUNT 1)
    if(NOT cabecalho MATCHES "^velarim \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
        message(FATAL_ERROR "${changelog} must start with 'velarim (x.y.z) ...', got: ${cabecalho}")
    endif()
    set(versao "${CMAKE_MATCH_1}")

    file(STRINGS "${changelog}" assinatura REGEX "^ -- " LIMIT_COUNT 1)
    if(NOT assinatura MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        message(FATAL_ERROR "${changelog}: no date in the first entry's trailer: ${assinatura}")
    endif()
    set(dia "0${CMAKE_MATCH_1}")
    set(ano "${CMAKE_MATCH_3}")
    set(meses 01Jan 02Feb 03Mar 04Apr 05May 06Jun 07Jul 08Aug 09Sep 10Oct 11Nov 12Dec)
    list(FILTER meses INCLUDE REGEX "${CMAKE_MATCH_2}$")
    if(NOT meses MATCHES "^([0-9][0-9])[A-Z][a-z][a-z]$")
        message(FATAL_ERROR "${changelog}: unknown month in the first entry's trailer: ${assinatura}")
    endif()
    string(SUBSTRING "${CMAKE_MATCH_1}" 0 2 mes)
    string(REGEX REPLACE "^0*([0-9][0-9])$" "\\1" dia "${dia}")

    set(VELARIM_VERSAO "${versao}" PARENT_SCOPE)
    set(VELARIM_DATA_VERSAO "${ano}-${mes}-${dia}" PARENT_SCOPE)
endfunction()

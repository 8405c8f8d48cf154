# The donation box names a PIX recipient fixed at build time. A wrong key would send a
# player's payment nowhere, so configuring stops on anything that is not a well-formed CPF.

function(_velarim_digito_cpf digitos quantos saida)
    set(soma 0)
    math(EXPR ultimo "${quantos} - 1")
    foreach(i RANGE 0 ${ultimo})
        string(SUBSTRING "${digitos}" ${i} 1 d)
        math(EXPR soma "${soma} + ${d} * (${quantos} + 1 - ${i})")
    endforeach()
    math(EXPR resto "(${soma} * 10) % 11")
    if(resto EQUAL 10)
        set(resto 0)
    endif()
    set(${saida} ${resto} PARENT_SCOPE)
endfunction()

function(velarim_checar_pix cpf nome)
    set(forma "VELARIM_PIX_CPF must be a CPF written ddd.ddd.ddd-dd (e.g. 123.456.789-09)")
    if(NOT cpf MATCHES "^[0-9][0-9][0-9]\\.[0-9][0-9][0-9]\\.[0-9][0-9][0-9]-[0-9][0-9]$")
        message(FATAL_ERROR "${forma}; got '${cpf}'")
    endif()
    string(REGEX REPLACE "[^0-9]" "" digitos "${cpf}")
    string(SUBSTRING "${digitos}" 0 1 primeiro)
    string(REPEAT "${primeiro}" 11 repetido)
    if(digitos STREQUAL repetido)
        message(FATAL_ERROR "${forma} and not one digit repeated; got '${cpf}'")
    endif()
    string(SUBSTRING "${digitos}" 0 9 base)
    _velarim_digito_cpf("${base}" 9 d1)
    _velarim_digito_cpf("${base}${d1}" 10 d2)
    string(SUBSTRING "${digitos}" 9 2 informados)
    if(NOT informados STREQUAL "${d1}${d2}")
        message(FATAL_ERROR
            "VELARIM_PIX_CPF '${cpf}' has wrong check digits: a valid CPF with these first "
            "nine digits ends in -${d1}${d2}")
    endif()

    set(maiusculas "À|Á|Â|Ã|Ä|Ç|È|É|Ê|Ë|Ì|Í|Î|Ï|Ñ|Ò|Ó|Ô|Õ|Ö|Ù|Ú|Û|Ü|Ý")
    set(minusculas "à|á|â|ã|ä|ç|è|é|ê|ë|ì|í|î|ï|ñ|ò|ó|ô|õ|ö|ù|ú|û|ü|ý|ÿ")
    if(NOT nome MATCHES "[A-Z]|${maiusculas}")
        message(FATAL_ERROR "VELARIM_PIX_NOME must be the recipient's full name in capital "
            "letters; got an empty name")
    endif()
    if(nome MATCHES "[a-z]|${minusculas}")
        message(FATAL_ERROR "VELARIM_PIX_NOME must be the recipient's full name in capital "
            "letters, with no lower-case letter; got '${nome}'")
    endif()
    if(NOT nome MATCHES "^([A-Z '.-]|${maiusculas})+$")
        message(FATAL_ERROR "VELARIM_PIX_NOME may hold only capital letters, spaces and "
            "' . -; got '${nome}'")
    endif()
endfunction()

# Tests that start programs the build packages do not bring (X servers, compositors, desktops,
# validators) are added only where those programs are installed: a contributor configures,
# builds and tests with the build packages alone, and is told what was left out. scripts/check.sh,
# and so CI, turns VELARIM_EXIGIR_TESTES on: there a missing program stops the configure, so that
# no test is ever left out unseen.
option(VELARIM_EXIGIR_TESTES
    "Stop configuring where a test's program is missing, instead of leaving the test out" OFF)

# Says which tests are left out for want of what, or stops where none may be.
function(velarim_sem testes falta)
    if(VELARIM_EXIGIR_TESTES)
        message(FATAL_ERROR "${testes}: ${falta} missing (scripts/install-deps.sh test installs "
            "every test package)")
    endif()
    message(STATUS "Left out, ${falta} missing: ${testes}")
endfunction()

# Sets resultado to whether every program named is installed, each found into a cache variable
# of its name in capitals (gnome-shell: GNOME_SHELL); where one is not, says which tests are left
# out.
function(velarim_programas resultado testes)
    set(faltam "")
    foreach(programa IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER "${programa}" variavel)
        string(TOUPPER "${variavel}" variavel)
        find_program(${variavel} ${programa})
        if(NOT ${variavel})
            list(APPEND faltam ${programa})
        endif()
    endforeach()
    set(${resultado} TRUE PARENT_SCOPE)
    if(faltam)
        list(JOIN faltam ", " faltam)
        velarim_sem("${testes}" "${faltam}")
        set(${resultado} FALSE PARENT_SCOPE)
    endif()
endfunction()

# The tests that start an X server, a compositor, a desktop, a screen reader or Wine carry one
# label: scripts/repetir.sh runs them again and again under load, and CI may run one of them a
# second time, naming it (scripts/testar.sh). The offscreen suites never carry it.
set(VELARIM_ROTULO_SERVIDOR servidor)
function(velarim_com_servidor)
    set_tests_properties(${ARGN} PROPERTIES LABELS ${VELARIM_ROTULO_SERVIDOR})
endfunction()

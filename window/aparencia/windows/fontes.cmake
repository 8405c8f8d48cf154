# The faces the program carries on Windows, where Open Sans and a colour emoji face are not
# installed: Open Sans from Debian's fonts-open-sans, and of Noto Color Emoji only the trophy the
# victory line shows, cut out at build time to keep the program small.
set(VELARIM_OPEN_SANS /usr/share/fonts/truetype/open-sans CACHE PATH
    "Folder with OpenSans-Regular.ttf and OpenSans-Bold.ttf")
set(VELARIM_NOTO_EMOJI /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf CACHE FILEPATH
    "Noto Color Emoji, the source of the trophy")
find_program(PYTHON3_DEBIAN python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${PYTHON3_DEBIAN} -c "import fontTools.subset"
    RESULT_VARIABLE sem_fonttools OUTPUT_QUIET ERROR_QUIET)
if(sem_fonttools)
    message(FATAL_ERROR "${PYTHON3_DEBIAN} cannot import fontTools (Debian: python3-fonttools)")
endif()

set(pasta ${CMAKE_CURRENT_BINARY_DIR}/fontes)
set(fontes ${pasta}/OpenSans-Regular.ttf ${pasta}/OpenSans-Bold.ttf ${pasta}/Trofeu.ttf)
foreach(nome IN ITEMS OpenSans-Regular.ttf OpenSans-Bold.ttf)
    if(NOT EXISTS ${VELARIM_OPEN_SANS}/${nome})
        message(FATAL_ERROR "${VELARIM_OPEN_SANS}/${nome} is missing (Debian: fonts-open-sans)")
    endif()
    configure_file(${VELARIM_OPEN_SANS}/${nome} ${pasta}/${nome} COPYONLY)
endforeach()
add_custom_command(OUTPUT ${pasta}/Trofeu.ttf
    COMMAND ${PYTHON3_DEBIAN} -m fontTools.subset ${VELARIM_NOTO_EMOJI} --unicodes=U+1F3C6
            --output-file=${pasta}/Trofeu.ttf
    DEPENDS ${VELARIM_NOTO_EMOJI}
    VERBATIM)
qt_add_resources(velarim_janela fontes PREFIX /fontes BASE ${pasta} FILES ${fontes})

include(${MODULO})
velarim_checar_pix("${CPF}" "${NOME}")

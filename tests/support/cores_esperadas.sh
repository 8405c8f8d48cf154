# The game's colours as the shell tests read them off the screen, written apart from the game's
# own names so that a changed colour fails the tests.
cor_peca="#3B82F6"
cor_vazia="#2B2B2B"
cor_selecionada="#FACC15"
cor_fundo="#242424"

#pragma once

// Makes the program join the accessibility bus when a screen reader is turned on after it has
// started. Without a session bus it does nothing; while no screen reader runs it only listens.
void acompanhar_leitor_de_tela();

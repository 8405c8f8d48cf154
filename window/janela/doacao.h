#pragma once

#include <QString>

// The three lines of the donation box; the PIX key and name are fixed when the program is built.
QString mensagem_doacao();

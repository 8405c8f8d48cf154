#pragma once

class QString;
class QWidget;

// Hands one message of the instruction line (its text, then its detail) to the screen readers
// of this system, beyond the show event every system gets. Called only while accessibility is
// active.
void falar_aviso(QWidget& linha, const QString& texto, const QString& detalhe);

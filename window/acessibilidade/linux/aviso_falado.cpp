#include "aviso_falado.h"

// AT-SPI readers already speak the shown notification, its name and then its description.
void falar_aviso(QWidget&, const QString&, const QString&) {}

#pragma once

class QApplication;

// What one desktop system needs once the application exists, each system in its own file.
void preparar_plataforma(QApplication& app);

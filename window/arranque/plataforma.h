#pragma once

class QApplication;

// What one desktop system needs beyond the shared code, each system in its own file.

// Before the application exists: the platform's start options.
void antes_da_aplicacao();

// Once the application exists, before any window.
void preparar_plataforma(QApplication& app);

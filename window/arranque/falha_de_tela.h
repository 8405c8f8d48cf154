#pragma once

#include <QString>
#include <QStringList>

// The displays a start was given, as the environment names them; empty when not set.
struct TelasDadas {
    QString wayland;    // WAYLAND_DISPLAY
    QString x11;        // DISPLAY
    QString plataforma; // QT_QPA_PLATFORM

    bool nenhuma() const { return wayland.isEmpty() && x11.isEmpty() && plataforma.isEmpty(); }
};

TelasDadas telas_do_ambiente();

// The one line, in Portuguese, that tells a player why the game opened no display: none was
// given, or the toolkit lacks a platform (ausentes, as its plugin names), or none it tried
// could connect.
QString explicar_falha_de_tela(const TelasDadas& telas, const QStringList& ausentes);

// The platform plugin a toolkit message says it could not find, or an empty string.
QString plataforma_ausente(const QString& mensagem);

/*
 * Decodes the two configured constants as UTF-8 and joins them to fixed, newline-separated text.
 */
#include "doacao.h"

#include "doacao_config.h"

QString mensagem_doacao() {
    return QStringLiteral("Ajude a manter este app\n"
                          "Envie um PIX de qualquer valor para\n") +
           QStringLiteral("CPF ") + QString::fromUtf8(pix_cpf) + QStringLiteral(" - ") +
           QString::fromUtf8(pix_nome);
}

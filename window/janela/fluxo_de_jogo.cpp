/*
 * Turns clicks on holes into selections, jump attempts and the end of a game. A click on a peg
 * selects it; one on an empty hole tries a jump from the selected peg. After a valid jump the
 * board changes first, then the widgets and the selection, and last comes the check for remaining
 * moves.
 */
#include "botao_casa.h"
#include "paleta.h"
#include "velarim.h"

void Velarim::clique_casa(int r, int c) {
    const Posicao aqui{r, c};
    if (!tem_casa(aqui))
        return;
    // Any first press of a game starts the clock, even one that does nothing else.
    if (!rodando_) {
        rodando_ = true;
        inicio_tempo_ = relogio_();
    }

    const Celula celula = tabuleiro_.celula(aqui);
    if (celula == peca) {
        // The old peg loses its highlight before the new one gains it, so a second click on the
        // same peg leaves it selected.
        if (selecionado_)
            botoes_.at(*selecionado_)->definir_aparencia(Aparencia::peca);
        selecionado_ = aqui;
        botoes_.at(aqui)->definir_aparencia(Aparencia::selecionada);
        mostrar_instrucao(
            {QStringLiteral("Escolha o destino vazio"), branco, botoes_.at(aqui)->falado()});
    } else if (celula == vazia && selecionado_) {
        tentar_mover(*selecionado_, aqui);
    }
}

void Velarim::tentar_mover(Posicao origem, Posicao destino) {
    // The selection survives an invalid jump, so another destination can be tried at once.
    if (!tabuleiro_.salto_valido(origem, destino)) {
        mostrar_instrucao(
            {QStringLiteral("Movimento inválido!"), vermelho_erro, botoes_.at(destino)->falado()});
        return;
    }
    tabuleiro_.aplicar_salto(origem, destino);
    // Repainted before falado() is read below, so the spoken state is that of the landed peg.
    atualizar_visual();
    selecionado_.reset();
    mostrar_instrucao({QStringLiteral("Boa!"), verde_acerto,
                       texto_pecas(tabuleiro_.pecas_restantes) + QStringLiteral(". ") +
                           botoes_.at(destino)->falado()});
    verificar_fim_de_jogo();
}

void Velarim::verificar_fim_de_jogo() {
    if (tabuleiro_.existe_movimento())
        return;
    rodando_ = false;
    const int pecas = tabuleiro_.pecas_restantes;
    const QString mensagem = pecas == 1
                                 ? QStringLiteral("VITÓRIA! Restou apenas uma! 🏆")
                                 : QStringLiteral("Fim de jogo! Restaram %1 peças.").arg(pecas);
    caixa_(this, QMessageBox::Information, QStringLiteral("Fim"), mensagem);
    resetar();
}

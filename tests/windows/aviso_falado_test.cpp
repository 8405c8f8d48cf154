#include "janela_de_teste.h"

#include <QAccessible>
#include <utility>
#include <vector>
#include <windows.h>

namespace {

// What the window hands Windows readers: the sender's name and the text, per value change.
using Fala = std::pair<QString, QString>;
std::vector<Fala> falas;

void guardar(QAccessibleEvent* evento) {
    if (evento->type() == QAccessible::ValueChanged)
        falas.emplace_back(evento->object()->objectName(),
                           static_cast<QAccessibleValueChangeEvent*>(evento)->value().toString());
}

// The real window on Qt's Windows platform, with accessibility turned on the way a reader turns
// it on: by asking the window for its UI Automation root.
class AvisoFalado : public JanelaControlada {
protected:
    void SetUp() override {
        JanelaControlada::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
        constexpr LPARAM raiz_de_automacao = -25; // UiaRootObjectId
        SendMessageW(reinterpret_cast<HWND>(janela->winId()), WM_GETOBJECT, 0, raiz_de_automacao);
        ASSERT_TRUE(QAccessible::isActive());
        QAccessible::installUpdateHandler(guardar);
        falas.clear();
    }

    void TearDown() override { QAccessible::installUpdateHandler(nullptr); }
};

TEST_F(AvisoFalado, EachMessageIsOneSentenceWithItsDetailRepeatsIncluded) {
    struct Caso {
        Posicao casa;
        const char16_t* frase;
    };
    const Caso casos[] = {
        {{0, 3}, u"Escolha o destino vazio. Casa linha 1, coluna 4, peça selecionada"},
        {{3, 3}, u"Movimento inválido! Casa linha 4, coluna 4, vazia"},
        {{3, 3}, u"Movimento inválido! Casa linha 4, coluna 4, vazia"},
        {{3, 1}, u"Escolha o destino vazio. Casa linha 4, coluna 2, peça selecionada"},
        {{3, 3}, u"Boa! Peças: 31. Casa linha 4, coluna 4, peça"},
    };
    for (const Caso& caso : casos) {
        falas.clear();
        pressionar(caso.casa);
        EXPECT_EQ(falas, (std::vector<Fala>{{"lbl_instrucao", QString::fromUtf16(caso.frase)}}))
            << "press on " << caso.casa.linha << "," << caso.casa.coluna;
    }
}

TEST_F(AvisoFalado, ANewGameSpeaksItsFirstInstruction) {
    pressionar({3, 1});
    falas.clear();
    clicar(unico<QWidget>(*janela, "btn_reset"));
    concluir_eventos();
    EXPECT_EQ(falas, (std::vector<Fala>{{"lbl_instrucao", "Selecione uma peça"}}));
}

} // namespace

#include "velarim.h"

#include "botao_casa.h"
#include "doacao.h"
#include "icone.h"
#include "linha_de_aviso.h"
#include "medidas.h"
#include "moldura.h"
#include "paleta.h"
#include "papeis_acessiveis.h"
#include "tema.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QString texto_pecas(int pecas) {
    return QStringLiteral("Peças: ") + QString::number(pecas);
}

namespace {

void pintar_texto(QLabel* rotulo, const QColor& cor) {
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
}

template <typename Rotulo = QLabel>
Rotulo* novo_rotulo(const QString& nome, const QString& texto, const QFont& f, QWidget* pai) {
    auto* rotulo = new Rotulo(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->setFont(f);
    return rotulo;
}

BotaoPintado* novo_botao(const QString& nome, const QString& texto, const QColor& fundo,
                         const QColor& hover, double escala, QWidget* pai) {
    auto* botao = new BotaoPintado(texto, pai);
    botao->setObjectName(nome);
    botao->definir_escala(escala);
    botao->setFont(fonte(escalado(fonte_botao, escala), true));
    botao->setFixedHeight(escalado(altura_botao, escala));
    botao->definir_forma({fundo, escalado(raio_botao, escala), 0, {}});
    botao->definir_cor_hover(hover);
    return botao;
}

} // namespace

Velarim::Velarim(Relogio relogio, CaixaDeMensagem caixa)
    : relogio_(std::move(relogio)), caixa_(std::move(caixa)), cronometro_(this), tela_(*this) {
    instalar_papeis_acessiveis();
    setWindowTitle(QStringLiteral("Velarim"));
    setWindowIcon(icone_da_janela());
    // The window itself holds the focus until the player tabs in, so activation does not ring
    // the first hole, and a click on the background takes the focus back from the holes.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    cronometro_.setObjectName(QStringLiteral("cronometro"));
    cronometro_.setSingleShot(true);
    cronometro_.setInterval(1000);
    connect(&cronometro_, &QTimer::timeout, this, &Velarim::atualizar_cronometro);
    connect(&tela_, &SeguidorDeTela::fator_mudou, this, &Velarim::configurar_ui);

    // The play state and the board start as a new game (member initialisers).
    configurar_ui();
    atualizar_cronometro();
}

void Velarim::configurar_ui() {
    // A keyboard player keeps their place across the rebuild, also when the end box has the
    // keyboard: the window's own focus widget is the one it gets back.
    const QWidget* foco = focusWidget();
    const QString nome_foco = foco && isAncestorOf(foco) ? foco->objectName() : QString();

    // The pressed button may be among the old widgets, so they go once its handler returns.
    for (QWidget* antigo : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        antigo->hide();
        antigo->deleteLater();
    }

    auto* pagina = new QWidget(this);
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    frame_info = new Moldura({QColor(Qt::transparent), 0, 0, {}}, pagina);
    frame_info->setObjectName(QStringLiteral("frame_info"));
    frame_info->setAccessibleName(QStringLiteral("Placar"));
    lbl_pecas = novo_rotulo(QStringLiteral("lbl_pecas"), texto_pecas(tabuleiro_.pecas_restantes),
                            fonte(px(fonte_placar), true), frame_info);
    pintar_texto(lbl_pecas, azul_peca);
    lbl_tempo = novo_rotulo(QStringLiteral("lbl_tempo"), QStringLiteral("Tempo: 00:00"),
                            fonte(px(fonte_placar), true), frame_info);
    pintar_texto(lbl_tempo, amarelo_selecao);
    auto* barra = new QHBoxLayout(frame_info);
    barra->setContentsMargins(px(recuo_placar), 0, px(recuo_placar), 0);
    barra->setSpacing(px(entre_placar));
    barra->addWidget(lbl_pecas);
    barra->addStretch();
    barra->addWidget(lbl_tempo);

    lbl_instrucao = novo_rotulo<LinhaDeAviso>(QStringLiteral("lbl_instrucao"),
                                              QStringLiteral("Selecione uma peça"),
                                              fonte(px(fonte_instrucao), false), pagina);

    tabuleiro_frame = new Moldura(
        {fundo_tabuleiro, px(raio_tabuleiro), px(borda_tabuleiro), cinza_borda}, pagina);
    tabuleiro_frame->setObjectName(QStringLiteral("tabuleiro_frame"));
    tabuleiro_frame->setAccessibleName(QStringLiteral("Tabuleiro"));
    auto* grade = new QGridLayout(tabuleiro_frame);
    const int em_volta = px(borda_tabuleiro) + px(folga_casa);
    grade->setContentsMargins(em_volta, em_volta, em_volta, em_volta);
    grade->setSpacing(2 * px(folga_casa));
    for (int r = 0; r < lado; ++r) {
        for (int c = 0; c < lado; ++c) {
            const Celula celula = tabuleiro_.grid_data[r][c];
            if (celula == sem_casa)
                continue;
            auto* botao =
                new BotaoCasa({r, c}, aparencia_da_celula(celula), escala(), tabuleiro_frame);
            grade->addWidget(botao, r, c);
            connect(botao, &BotaoCasa::clicked, this, [this, r, c] { clique_casa(r, c); });
            connect(botao, &BotaoCasa::seta, this, [this, r, c](Sentido sentido) {
                mover_foco({r, c}, sentido);
            });
            botoes_[{r, c}] = botao;
        }
    }

    btn_reset = novo_botao(QStringLiteral("btn_reset"), QStringLiteral("Reiniciar"),
                           vermelho_reiniciar, vermelho_reiniciar_escuro, escala(), pagina);
    connect(btn_reset, &BotaoPintado::clicked, this, &Velarim::resetar);
    btn_doacao = novo_botao(QStringLiteral("btn_doacao"), QStringLiteral("$ Doação"), ambar_doacao,
                            ambar_doacao, escala(), pagina);
    connect(btn_doacao, &BotaoPintado::clicked, this, &Velarim::mostrar_doacao);

    auto* linha_info = new QHBoxLayout;
    linha_info->setContentsMargins(px(margem_placar), 0, px(margem_placar), 0);
    linha_info->addWidget(frame_info);

    coluna->addSpacing(px(espaco_placar));
    coluna->addLayout(linha_info);
    coluna->addSpacing(px(espaco_placar));
    coluna->addWidget(lbl_instrucao, 0, Qt::AlignHCenter);
    coluna->addSpacing(px(espaco_instrucao) + px(espaco_tabuleiro));
    coluna->addWidget(tabuleiro_frame, 0, Qt::AlignHCenter);
    coluna->addSpacing(px(espaco_tabuleiro) + px(espaco_botao));
    coluna->addWidget(btn_reset, 0, Qt::AlignHCenter);
    coluna->addSpacing(px(espaco_botao));
    coluna->addWidget(btn_doacao, 0, Qt::AlignHCenter);
    coluna->addStretch();

    layout()->addWidget(pagina);
    pagina->show();
    if (!nome_foco.isEmpty())
        if (auto* novo = pagina->findChild<QWidget*>(nome_foco))
            novo->setFocus(Qt::OtherFocusReason);
}

void Velarim::atualizar_visual() {
    lbl_pecas->setText(texto_pecas(tabuleiro_.pecas_restantes));
    for (const auto& [posicao, botao] : botoes_)
        botao->definir_aparencia(aparencia_da_celula(tabuleiro_.celula(posicao)));
}

void Velarim::resetar() {
    rodando_ = false;
    inicio_tempo_.reset();
    selecionado_.reset();
    tabuleiro_.inicializar_dados();
    configurar_ui();
}

void Velarim::mostrar_doacao() {
    caixa_(this, QMessageBox::Warning, QStringLiteral("Doação"), mensagem_doacao());
}

void Velarim::mostrar_instrucao(const QString& texto, const QColor& cor, const QString& detalhe) {
    lbl_instrucao->avisar(texto, detalhe);
    pintar_texto(lbl_instrucao, cor);
}

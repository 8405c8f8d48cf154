/*
 * Builds the window's widgets from the play state and keeps their sizes apart from their
 * construction. configurar_ui creates a fresh page and records each size in medidas_ as a function
 * of the factor; aplicar_escala runs those functions at the end of a build and again when tela_
 * reports a new factor. The play state must be right before a build, as resetar shows by putting
 * it back first and rebuilding last. Between builds, atualizar_visual and mostrar_instrucao change
 * the widgets in place.
 */
#include "velarim.h"

#include "botao_casa.h"
#include "cronometro.h"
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

// A label that showed a coloured instruction keeps that colour in its own palette, so going back
// to a plain one needs the application's colour set explicitly.
QColor cor_ou_do_tema(const QColor& cor) {
    return cor.isValid() ? cor : QApplication::palette().color(QPalette::WindowText);
}

template <typename Rotulo = QLabel>
Rotulo* novo_rotulo(const QString& nome, const QString& texto, QWidget* pai) {
    auto* rotulo = new Rotulo(texto, pai);
    rotulo->setObjectName(nome);
    return rotulo;
}

BotaoPintado* novo_botao(const QString& nome, const QString& texto, const QColor& hover,
                         QWidget* pai) {
    auto* botao = new BotaoPintado(texto, pai);
    // configurar_ui finds the new button by this name when it hands the focus back after a
    // rebuild.
    botao->setObjectName(nome);
    botao->definir_cor_hover(hover);
    return botao;
}

// A hole's look in the play state: the selected peg, else what its cell holds.
Aparencia aparencia_na_partida(const Tabuleiro& tabuleiro, std::optional<Posicao> selecionado,
                               Posicao casa) {
    // An empty selecionado equals no position, so with nothing selected every hole takes the look
    // of its cell.
    return selecionado == casa ? Aparencia::selecionada
                               : aparencia_da_celula(tabuleiro.celula(casa));
}

} // namespace

// Serves both the member initialiser and resetar, so the first game and a restarted one open with
// the same line. The invalid QColor stands for the theme's colour.
Velarim::Instrucao Velarim::instrucao_inicial() {
    return {QStringLiteral("Selecione uma peça"), QColor(), QString()};
}

Velarim::Velarim(Relogio relogio, CaixaDeMensagem caixa, std::unique_ptr<EspacoOferecido> espaco)
    : relogio_(std::move(relogio)), caixa_(std::move(caixa)), cronometro_(this),
      tela_(*this, std::move(espaco)) {
    instalar_papeis_acessiveis();
    setWindowTitle(QStringLiteral("Velarim"));
    setWindowIcon(icone_da_janela());
    // The window itself holds the focus until the player tabs in, so activation does not ring
    // the first hole, and a click on the background takes the focus back from the holes.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    // configurar_ui adds its page through layout(), so this layout has to exist before the first
    // build.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    cronometro_.setObjectName(QStringLiteral("cronometro"));
    // atualizar_cronometro starts the timer again itself. Starting a timer that is already running
    // only restarts its second, so a direct call cannot set up a second series of ticks.
    cronometro_.setSingleShot(true);
    cronometro_.setInterval(1000);
    connect(&cronometro_, &QTimer::timeout, this, &Velarim::atualizar_cronometro);
    connect(&tela_, &SeguidorDeTela::fator_mudou, this, &Velarim::aplicar_escala);

    // The play state and the board start as a new game (member initialisers).
    configurar_ui();
    // No game is running yet, so this call leaves the label alone and only arms the timer.
    atualizar_cronometro();
}

void Velarim::configurar_ui() {
    // A keyboard player keeps their place across the rebuild, also when the end box has the
    // keyboard: the window's own focus widget is the one it gets back.
    const QWidget* foco = focusWidget();
    // isAncestorOf is false for the window itself, so when the window holds the focus the name
    // stays empty and no widget is given it after the build.
    const QString nome_foco = foco && isAncestorOf(foco) ? foco->objectName() : QString();

    // The pressed button may be among the old widgets, so they go once its handler returns.
    medidas_.clear();
    for (QWidget* antigo : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Deletion waits for the event loop; hiding at once keeps the old page from showing beside
        // the new one.
        antigo->hide();
        antigo->deleteLater();
    }

    // Every size below is given by an entry of medidas_, run now and again at each refit.
    const auto medir = [this](std::function<void(double)> medida) {
        medidas_.push_back(std::move(medida));
    };
    const auto com_fonte = [&](QWidget* w, int pixels, bool negrito) {
        // The stored function outlives this call, so it copies what it uses instead of referring
        // to it.
        medir([w, pixels, negrito](double e) { w->setFont(fonte(escalado(pixels, e), negrito)); });
    };

    auto* pagina = new QWidget(this);
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // A gap of the column, as many pixels as the sum given at full size.
    const auto vao = [&](std::initializer_list<int> pixels) {
        auto* item = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        coluna->addSpacerItem(item);
        // An initializer_list does not own its numbers beyond the call, so the stored function
        // needs this copy.
        const std::vector<int> partes(pixels);
        medir([item, coluna, partes](double e) {
            // Parts are scaled one by one and then added: a gap of {a, b} is escalado(a) +
            // escalado(b), which rounding can make differ from escalado(a + b).
            int altura = 0;
            for (const int p : partes)
                altura += escalado(p, e);
            item->changeSize(0, altura, QSizePolicy::Minimum, QSizePolicy::Fixed);
            // A spacer does not tell its layout that it changed; without this the column would
            // keep the old height.
            coluna->invalidate();
        });
    };

    frame_info = new Moldura({QColor(Qt::transparent), 0, 0, {}}, pagina);
    frame_info->setObjectName(QStringLiteral("frame_info"));
    frame_info->setAccessibleName(QStringLiteral("Placar"));
    lbl_pecas = novo_rotulo(QStringLiteral("lbl_pecas"), texto_pecas(tabuleiro_.pecas_restantes),
                            frame_info);
    com_fonte(lbl_pecas, fonte_placar, true);
    pintar_texto(lbl_pecas, azul_peca);
    // The stored time, not the clock, is read here, so resetar has to zero it to get "Tempo:
    // 00:00".
    lbl_tempo = novo_rotulo(QStringLiteral("lbl_tempo"), texto_tempo(tempo_mostrado_), frame_info);
    com_fonte(lbl_tempo, fonte_placar, true);
    pintar_texto(lbl_tempo, amarelo_selecao);
    auto* barra = new QHBoxLayout(frame_info);
    medir([barra](double e) {
        barra->setContentsMargins(escalado(recuo_placar, e), 0, escalado(recuo_placar, e), 0);
        barra->setSpacing(escalado(entre_placar, e));
    });
    barra->addWidget(lbl_pecas);
    barra->addStretch();
    barra->addWidget(lbl_tempo);

    lbl_instrucao = novo_rotulo<LinhaDeAviso>(QStringLiteral("lbl_instrucao"), QString(), pagina);
    lbl_instrucao->exibir(instrucao_.texto, instrucao_.detalhe);
    com_fonte(lbl_instrucao, fonte_instrucao, false);
    pintar_texto(lbl_instrucao, cor_ou_do_tema(instrucao_.cor));

    tabuleiro_frame = new Moldura({}, pagina);
    tabuleiro_frame->setObjectName(QStringLiteral("tabuleiro_frame"));
    tabuleiro_frame->setAccessibleName(QStringLiteral("Tabuleiro"));
    auto* grade = new QGridLayout(tabuleiro_frame);
    medir([moldura = tabuleiro_frame, grade](double e) {
        moldura->definir_forma({fundo_tabuleiro, escalado(raio_tabuleiro, e),
                                escalado(borda_tabuleiro, e), cinza_borda});
        // Holes at the edge get one folga_casa beside the border, and neighbours share two. If
        // these scale to a border of 2 and a gap of 3, the margin is 5 and the spacing 6.
        const int em_volta = escalado(borda_tabuleiro, e) + escalado(folga_casa, e);
        grade->setContentsMargins(em_volta, em_volta, em_volta, em_volta);
        grade->setSpacing(2 * escalado(folga_casa, e));
    });
    for (int r = 0; r < lado; ++r) {
        for (int c = 0; c < lado; ++c) {
            if (tabuleiro_.grid_data[r][c] == sem_casa)
                continue;
            auto* botao = new BotaoCasa(
                {r, c}, aparencia_na_partida(tabuleiro_, selecionado_, {r, c}), tabuleiro_frame);
            medir([botao](double e) { botao->dimensionar(e); });
            grade->addWidget(botao, r, c);
            connect(botao, &BotaoCasa::clicked, this, [this, r, c] { clique_casa(r, c); });
            connect(botao, &BotaoCasa::seta, this, [this, r, c](Sentido sentido) {
                mover_foco({r, c}, sentido);
            });
            // botoes_ is not cleared at a rebuild; each hole overwrites its own entry. The set of
            // holes must therefore stay the same from build to build, or an entry would point to a
            // deleted widget.
            botoes_[{r, c}] = botao;
        }
    }

    btn_reset = novo_botao(QStringLiteral("btn_reset"), QStringLiteral("Reiniciar"),
                           vermelho_reiniciar_escuro, pagina);
    connect(btn_reset, &BotaoPintado::clicked, this, &Velarim::resetar);
    btn_doacao =
        novo_botao(QStringLiteral("btn_doacao"), QStringLiteral("$ Doação"), ambar_doacao, pagina);
    connect(btn_doacao, &BotaoPintado::clicked, this, &Velarim::mostrar_doacao);
    for (const auto& [botao, fundo] :
         {std::pair{btn_reset, vermelho_reiniciar}, std::pair{btn_doacao, ambar_doacao}})
        medir([botao, fundo](double e) {
            botao->definir_escala(e);
            botao->setFont(fonte(escalado(fonte_botao, e), true));
            botao->setFixedHeight(escalado(altura_botao, e));
            botao->definir_forma({fundo, escalado(raio_botao, e), 0, {}});
        });

    auto* linha_info = new QHBoxLayout;
    medir([linha_info](double e) {
        linha_info->setContentsMargins(escalado(margem_placar, e), 0, escalado(margem_placar, e),
                                       0);
    });
    linha_info->addWidget(frame_info);

    vao({espaco_placar});
    coluna->addLayout(linha_info);
    vao({espaco_placar});
    coluna->addWidget(lbl_instrucao, 0, Qt::AlignHCenter);
    vao({espaco_instrucao, espaco_tabuleiro});
    coluna->addWidget(tabuleiro_frame, 0, Qt::AlignHCenter);
    vao({espaco_tabuleiro, espaco_botao});
    coluna->addWidget(btn_reset, 0, Qt::AlignHCenter);
    vao({espaco_botao});
    coluna->addWidget(btn_doacao, 0, Qt::AlignHCenter);
    coluna->addStretch();

    // Sizes are set before the page joins the window's layout and is shown, so it first appears at
    // the current factor.
    aplicar_escala();
    layout()->addWidget(pagina);
    pagina->show();
    repintura_.acompanhar(*pagina);
    // The search starts at pagina, since the old page, with the same names, is still a child of
    // the window until it is deleted.
    if (!nome_foco.isEmpty())
        if (auto* novo = pagina->findChild<QWidget*>(nome_foco))
            novo->setFocus(Qt::OtherFocusReason);
}

void Velarim::aplicar_escala() {
    // Each function starts from full-size pixels, so a factor that drops and returns to 1 leaves
    // no rounding behind.
    for (const auto& medida : medidas_)
        medida(escala());
}

void Velarim::atualizar_visual() {
    lbl_pecas->setText(texto_pecas(tabuleiro_.pecas_restantes));
    // The look comes from the cell alone: a hole shown as selected goes back to peg or empty here,
    // while a rebuild keeps the selection.
    for (const auto& [posicao, botao] : botoes_)
        botao->definir_aparencia(aparencia_da_celula(tabuleiro_.celula(posicao)));
}

void Velarim::resetar() {
    rodando_ = false;
    inicio_tempo_.reset();
    // No tick corrects the label while rodando_ is false, so the rebuild would show the last
    // game's time without this.
    tempo_mostrado_ = {};
    selecionado_.reset();
    tabuleiro_.inicializar_dados();
    instrucao_ = instrucao_inicial();
    configurar_ui();
}

void Velarim::mostrar_doacao() {
    caixa_(this, QMessageBox::Warning, QStringLiteral("Doação"), mensagem_doacao());
}

void Velarim::mostrar_instrucao(const Instrucao& instrucao) {
    // Kept as well as shown, so that a later rebuild can draw the same line again.
    instrucao_ = instrucao;
    lbl_instrucao->avisar(instrucao_.texto, instrucao_.detalhe);
    pintar_texto(lbl_instrucao, cor_ou_do_tema(instrucao_.cor));
}

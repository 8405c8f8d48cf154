#include "linux/espaco_no_wayland.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The space offered to the window on its screen, one answer of the compositor after another,
// scripted here: how a screen laid out in device pixels reads the offer, what each screen took
// before when the offer is another screen's, and two screens of one size.

namespace {

struct Pergunta {
    TelaNoWayland tela;
    RespostaDoCompositor resposta;
    std::optional<Retangulo> esperado;
};

struct CasoEspaco {
    const char* nome;
    std::vector<Pergunta> perguntas; // asked in order, of one memory
};

void PrintTo(const CasoEspaco& caso, std::ostream* os) {
    *os << caso.nome;
}

// "1280x768+0+0", or "nothing".
std::string texto(const std::optional<Retangulo>& r) {
    if (!r)
        return "nothing";
    return std::to_string(r->largura) + "x" + std::to_string(r->altura) + "+" +
           std::to_string(r->x) + "+" + std::to_string(r->y);
}

// GNOME 43 at a whole scale of 2 without fractional scaling: the toolkit has the screen at its
// mode's size, in device pixels.
const TelaNoWayland portatil_em_pixels{"eDP-1", {0, 0, 2560, 1600}, 2};
const Saida saida_do_portatil{"eDP-1", 2560, 1600, 2};
// The same laptop with fractional scaling: laid out in logical pixels.
const TelaNoWayland portatil_logico{"eDP-1", {0, 0, 1280, 800}, 2};
const TelaNoWayland full_hd{"DP-1", {0, 0, 1920, 1080}, 1};
const TelaNoWayland monitor{"HDMI-1", {1920, 0, 1366, 768}, 1};
// Two screens of a compositor that names no output (wl_output before version 4).
const TelaNoWayland sem_nome_a{"", {0, 0, 1920, 1080}, 1};
const TelaNoWayland sem_nome_b{"", {1920, 0, 1366, 768}, 1};
// Two monitors of one size side by side: a panel on the first only.
const TelaNoWayland com_painel{"DP-1", {0, 0, 1920, 1080}, 1, true};
const TelaNoWayland sem_painel{"DP-2", {1920, 0, 1920, 1080}, 1, true};

// What each screen is offered, less its panels and the title bar.
const Retangulo para_full_hd{0, 0, 1920, 1048};
const Retangulo para_monitor{0, 0, 1366, 736};
const Retangulo para_sem_painel{0, 0, 1920, 1048}; // the title bar alone
const Retangulo para_com_painel{0, 0, 1920, 1000}; // a 48 px panel too

RespostaDoCompositor limites(Retangulo oferta, std::vector<Saida> saidas = {}) {
    return {oferta, std::move(saidas), {}};
}

class EspacoOferecido : public testing::TestWithParam<CasoEspaco> {};

TEST_P(EspacoOferecido, EachAnswerGivesTheSpaceOnTheWindowsScreen) {
    const CasoEspaco& caso = GetParam();
    EspacoNoWayland espaco;
    for (std::size_t i = 0; i < caso.perguntas.size(); ++i) {
        const Pergunta& pergunta = caso.perguntas[i];
        const std::optional<Retangulo> dado = espaco.oferecido(pergunta.tela, pergunta.resposta);
        EXPECT_EQ(texto(dado), texto(pergunta.esperado)) << "answer " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EspacoOferecido,
    testing::Values(
        CasoEspaco{"offer_on_its_own_screen", {{full_hd, limites(para_full_hd), para_full_hd}}},
        // The offer and the screen both in device pixels: the window gets logical ones.
        CasoEspaco{"device_pixel_screen",
                   {{portatil_em_pixels, limites({0, 0, 2560, 1536}, {saida_do_portatil}),
                     Retangulo{0, 0, 1280, 768}}}},
        CasoEspaco{"device_pixel_screen_of_an_unnamed_output",
                   {{portatil_em_pixels, limites({0, 0, 2560, 1536}, {{"", 2560, 1600, 2}}),
                     Retangulo{0, 0, 1280, 768}}}},
        // Where no output has the screen's size the screen is in logical pixels already.
        CasoEspaco{"logical_screen_at_a_scale",
                   {{portatil_logico, limites({0, 0, 1280, 768}, {saida_do_portatil}),
                     Retangulo{0, 0, 1280, 768}}}},
        CasoEspaco{
            "another_output_of_that_size_is_not_this_screen",
            {{portatil_em_pixels, limites(para_full_hd, {{"DP-2", 2560, 1600, 2}}), std::nullopt}}},
        // Nothing taken before: the whole screen, in logical pixels where the toolkit has it in
        // device pixels, else the work area.
        CasoEspaco{"another_screens_offer_on_a_device_pixel_screen",
                   {{portatil_em_pixels, limites({0, 0, 1920, 1016}, {saida_do_portatil}),
                     Retangulo{0, 0, 1280, 800}}}},
        CasoEspaco{"another_screens_offer_with_nothing_before",
                   {{monitor, limites(para_full_hd), std::nullopt}}},
        CasoEspaco{"another_screens_offer_after_this_screens_own",
                   {{full_hd, limites(para_full_hd), para_full_hd},
                    {full_hd, limites(para_monitor), para_full_hd}}},
        CasoEspaco{"device_pixel_screen_keeps_what_it_took",
                   {{portatil_em_pixels, limites({0, 0, 2560, 1536}, {saida_do_portatil}),
                     Retangulo{0, 0, 1280, 768}},
                    {portatil_em_pixels, limites({0, 0, 1920, 1016}, {saida_do_portatil}),
                     Retangulo{0, 0, 1280, 768}}}},
        CasoEspaco{"no_offer_at_all_leaves_the_work_area",
                   {{full_hd, limites(para_full_hd), para_full_hd}, {full_hd, {}, std::nullopt}}},
        CasoEspaco{"named_screens_keep_their_own",
                   {{full_hd, limites(para_full_hd), para_full_hd},
                    {monitor, limites(para_full_hd), std::nullopt},
                    {monitor, limites(para_monitor), para_monitor},
                    {full_hd, limites(para_monitor), para_full_hd},
                    {monitor, limites(para_full_hd), para_monitor}}},
        CasoEspaco{"unnamed_screens_keep_their_own",
                   {{sem_nome_a, limites(para_full_hd), para_full_hd},
                    {sem_nome_b, limites(para_full_hd), std::nullopt},
                    {sem_nome_b, limites(para_monitor), para_monitor},
                    {sem_nome_a, limites(para_monitor), para_full_hd},
                    {sem_nome_b, limites(para_full_hd), para_monitor}}},
        // The pointer on the panel-less twin: its offer fits the panelled screen too, where it
        // would put the window under the panel. What the panelled screen took holds.
        CasoEspaco{"a_twin_screens_offer_leaves_the_smaller",
                   {{com_painel, limites(para_com_painel), para_com_painel},
                    {com_painel, limites(para_sem_painel), para_com_painel},
                    {sem_painel, limites(para_sem_painel), para_sem_painel},
                    {sem_painel, limites(para_com_painel), para_com_painel}}},
        // The same screen at 150 %: what it took at 100 % is no longer its room.
        CasoEspaco{
            "a_screen_whose_scale_changed_forgets_what_it_took",
            {{full_hd, limites(para_full_hd), para_full_hd},
             {TelaNoWayland{"DP-1", {0, 0, 1280, 720}, 1.5}, limites(para_full_hd), std::nullopt}}},
        // Screens of different sizes are never taken for each other: each takes its own offer.
        CasoEspaco{"a_screen_without_a_twin_takes_its_offer",
                   {{full_hd, limites(para_com_painel), para_com_painel},
                    {full_hd, limites(para_sem_painel), para_sem_painel}}}),
    [](const testing::TestParamInfo<CasoEspaco>& info) { return std::string(info.param.nome); });

} // namespace

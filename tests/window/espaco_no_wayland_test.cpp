#include "linux/espaco_no_wayland.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The space offered to the window on its screen, one question to the compositor after another,
// against answers scripted here: how a screen laid out in device pixels reads the offer, and
// what each screen took before when the offer is another screen's.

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

// What each screen is offered, less its panels and the title bar.
const Retangulo para_full_hd{0, 0, 1920, 1048};
const Retangulo para_monitor{0, 0, 1366, 736};

RespostaDoCompositor limites(Retangulo oferta, std::vector<Saida> saidas = {}) {
    return {oferta, std::move(saidas)};
}

class EspacoOferecido : public testing::TestWithParam<CasoEspaco> {};

TEST_P(EspacoOferecido, EachQuestionGivesTheSpaceOnTheWindowsScreen) {
    const CasoEspaco& caso = GetParam();
    std::size_t feitas = 0;
    EspacoNoWayland espaco([&] {
        const RespostaDoCompositor resposta = caso.perguntas.at(feitas).resposta;
        ++feitas;
        return resposta;
    });
    for (std::size_t i = 0; i < caso.perguntas.size(); ++i) {
        const Pergunta& pergunta = caso.perguntas[i];
        const std::optional<Retangulo> dado = espaco.oferecido(pergunta.tela);
        EXPECT_EQ(feitas, i + 1) << "one question to the compositor each time";
        EXPECT_EQ(texto(dado), texto(pergunta.esperado)) << "question " << i + 1;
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
                    {sem_nome_b, limites(para_full_hd), para_monitor}}}),
    [](const testing::TestParamInfo<CasoEspaco>& info) { return std::string(info.param.nome); });

} // namespace

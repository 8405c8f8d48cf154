#include "linux/oferta_na_tela.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// What a compositor's offer becomes on the window's own screen: the screens and offers that
// GNOME and Plasma were seen to send, one or two screens, at whole and fractional scales.

namespace {

struct CasoOferta {
    const char* nome;
    Retangulo oferta;
    Retangulo tela; // logical pixels, as the toolkit has it
    double escala;
    std::optional<Retangulo> esperado;
};

void PrintTo(const CasoOferta& caso, std::ostream* os) {
    *os << caso.nome;
}

class OfertaNaTela : public testing::TestWithParam<CasoOferta> {};

TEST_P(OfertaNaTela, IsUsedInLogicalPixelsOnlyWhereItCanBeThisScreensWorkArea) {
    const CasoOferta& caso = GetParam();
    const std::optional<Retangulo> lida = oferta_na_tela(caso.oferta, caso.tela, caso.escala);
    ASSERT_EQ(lida.has_value(), caso.esperado.has_value());
    if (lida) {
        EXPECT_EQ(*lida, *caso.esperado);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OfertaNaTela,
    testing::Values(
        // One screen.
        CasoOferta{"gnome_top_bar", {0, 0, 1366, 736}, {0, 0, 1366, 768}, 1, {{0, 0, 1366, 736}}},
        CasoOferta{"plasma_panel_and_title_bar",
                   {0, 0, 1280, 721},
                   {0, 0, 1280, 800},
                   1.5,
                   {{0, 0, 1280, 721}}},
        CasoOferta{"whole_screen_offered",
                   {0, 0, 1920, 1080},
                   {0, 0, 1920, 1080},
                   1,
                   {{0, 0, 1920, 1080}}},
        // GNOME 43 at a whole scale of 2 without fractional scaling: device pixels.
        CasoOferta{"gnome_43_device_pixels",
                   {0, 0, 2560, 1536},
                   {0, 0, 1280, 800},
                   2,
                   {{0, 0, 1280, 768}}},
        // Later GNOME, and any GNOME with fractional scaling, sends logical pixels.
        CasoOferta{
            "gnome_logical_at_2", {0, 0, 1280, 768}, {0, 0, 1280, 800}, 2, {{0, 0, 1280, 768}}},
        CasoOferta{
            "gnome_logical_at_1_5", {0, 0, 1280, 688}, {0, 0, 1280, 720}, 2, {{0, 0, 1280, 688}}},
        // Two screens, the pointer on the other one.
        CasoOferta{
            "offer_of_a_smaller_screen", {0, 0, 1366, 768}, {0, 0, 1920, 1080}, 1, std::nullopt},
        CasoOferta{
            "offer_of_a_larger_screen", {0, 0, 1920, 1048}, {0, 0, 1366, 768}, 1, std::nullopt},
        CasoOferta{"offer_of_a_larger_screen_on_a_scaled_one",
                   {0, 0, 3840, 2128},
                   {0, 0, 1280, 800},
                   2,
                   std::nullopt},
        CasoOferta{"device_pixels_of_a_smaller_screen",
                   {0, 0, 1920, 1016},
                   {0, 0, 1280, 800},
                   2,
                   std::nullopt}),
    [](const testing::TestParamInfo<CasoOferta>& info) { return std::string(info.param.nome); });

} // namespace

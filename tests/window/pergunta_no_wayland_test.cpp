#include "linux/resposta_do_compositor.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The question, through libwayland-client, against a compositor scripted on the other end of a
// socket pair: what globals it offers, what it sends once the question's toplevel is committed,
// and what it saw the question ask. Some compositors misbehave: each such answer ends the
// question with a reason, and the game goes on.

extern "C" RespostaDoCompositor velarim_perguntar_ao_compositor(int socket, int prazo_ms,
                                                                int cancelar);

namespace {

// How a compositor answers the commit, where it does not configure as it should.
enum class Desvio {
    nenhum,
    nunca_configura,     // it never configures the toplevel
    erra,                // a protocol error instead
    texto_sem_fim,       // an output's name of length 0xFFFFFFFD
    evento_desconhecido, // an event past the last one the output's interface has
    fecha_no_meio,       // half of the bounds, then the socket closed
    mudo,                // it never answers at all, not even the first sync
};

struct Cena {
    const char* nome;
    uint32_t versao_do_shell;
    bool decoracoes; // it draws title bars (xdg-decoration)
    int limites[2];  // sent as configure_bounds, unless negative
    Desvio desvio = Desvio::nenhum;
    std::optional<Retangulo> esperado;
    std::vector<Saida> saidas = {}; // announced as wl_output 2, or 4 where named
    const char* falha = "";         // in the reason an answer failed for; "" where none
    uint32_t versao_da_saida = 4;   // a named output's version, as announced
};

void PrintTo(const Cena& cena, std::ostream* saida) {
    *saida << cena.nome;
}

struct Visto {
    uint32_t versao_do_shell_pedida = 0;
    bool pediu_decoracao = false;
    bool anexou_buffer = false;
    bool respondeu_ping = false;
    bool ids_em_ordem = true; // a compositor refuses a new id that does not follow the last
};

class Compositor {
public:
    Compositor(int socket, const Cena& cena) : socket_(socket), cena_(cena) {}

    Visto atender() {
        std::vector<uint32_t> m;
        while (!fechado_ && ler(m))
            responder(m);
        return visto_;
    }

private:
    // One whole request: its words, header included.
    bool ler(std::vector<uint32_t>& m) {
        uint32_t cabecalho[2];
        if (!ler_bytes(cabecalho, 8))
            return false;
        const uint32_t tamanho = cabecalho[1] >> 16;
        if (tamanho < 8 || tamanho % 4 != 0)
            return false;
        m.assign(tamanho / 4, 0);
        m[0] = cabecalho[0];
        m[1] = cabecalho[1];
        return ler_bytes(m.data() + 2, tamanho - 8);
    }
    bool ler_bytes(void* destino, std::size_t n) {
        auto* p = static_cast<char*>(destino);
        while (n > 0) {
            const ssize_t lidos = recv(socket_, p, n, 0);
            if (lidos <= 0)
                return false;
            p += lidos;
            n -= static_cast<std::size_t>(lidos);
        }
        return true;
    }
    void enviar(uint32_t objeto, uint16_t codigo, std::vector<uint32_t> args) {
        args.insert(args.begin(),
                    {objeto, codigo | static_cast<uint32_t>((args.size() + 2) * 4) << 16});
        send(socket_, args.data(), args.size() * 4, MSG_NOSIGNAL);
    }
    std::vector<uint32_t> texto(const std::string& s) {
        std::string bytes = s;
        bytes.resize((s.size() + 4) / 4 * 4, '\0');
        std::vector<uint32_t> palavras{static_cast<uint32_t>(s.size() + 1)};
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            uint32_t w;
            std::memcpy(&w, bytes.data() + i, 4);
            palavras.push_back(w);
        }
        return palavras;
    }
    void global(uint32_t nome, const std::string& interface, uint32_t versao) {
        std::vector<uint32_t> args{nome};
        for (uint32_t w : texto(interface))
            args.push_back(w);
        args.push_back(versao);
        enviar(registro_, 0, args);
    }

    uint32_t novo(uint32_t id) {
        visto_.ids_em_ordem = visto_.ids_em_ordem && id == ++ultimo_id_;
        return id;
    }

    void responder(const std::vector<uint32_t>& m) {
        const uint32_t objeto = m[0];
        const uint16_t codigo = m[1] & 0xffff;
        if (objeto == 1 && codigo == 1) { // wl_display.get_registry
            registro_ = novo(m[2]);
        } else if (objeto == 1 && codigo == 0) { // wl_display.sync
            novo(m[2]);
            if (cena_.desvio == Desvio::mudo)
                return;
            global(1, "wl_compositor", 5);
            global(2, "wl_shm", 1);
            global(3, "xdg_wm_base", cena_.versao_do_shell);
            if (cena_.decoracoes)
                global(4, "zxdg_decoration_manager_v1", 1);
            for (std::size_t i = 0; i < cena_.saidas.size(); ++i)
                global(primeira_saida + static_cast<uint32_t>(i), "wl_output",
                       cena_.saidas[i].nome.empty() ? 2 : cena_.versao_da_saida);
            enviar(m[2], 0, {0});                        // wl_callback.done
        } else if (objeto == registro_ && codigo == 0) { // wl_registry.bind
            const uint32_t nome = m[2];
            const uint32_t versao = m[m.size() - 2];
            const uint32_t id = novo(m.back());
            ids_[nome] = id;
            if (nome == 3)
                visto_.versao_do_shell_pedida = versao;
            if (nome >= primeira_saida)
                descrever(cena_.saidas.at(nome - primeira_saida), id, versao);
        } else if (objeto == ids_[1] && codigo == 0) { // wl_compositor.create_surface
            superficie_ = novo(m[2]);
        } else if (objeto == ids_[3] && codigo == 2) { // xdg_wm_base.get_xdg_surface
            papel_ = novo(m[2]);
        } else if (objeto == ids_[3] && codigo == 3) { // xdg_wm_base.pong
            visto_.respondeu_ping = m[2] == 77;
        } else if (objeto == papel_ && codigo == 1) { // xdg_surface.get_toplevel
            janela_ = novo(m[2]);
        } else if (ids_.count(4) && objeto == ids_[4] && codigo == 1) {
            visto_.pediu_decoracao = novo(m[2]) && m[3] == janela_;
        } else if (objeto == superficie_ && codigo == 1) { // wl_surface.attach
            visto_.anexou_buffer = true;
        } else if (objeto == superficie_ && codigo == 6) { // wl_surface.commit
            if (cena_.desvio == Desvio::erra) {
                std::vector<uint32_t> args{superficie_, 3};
                for (uint32_t w : texto("invalid surface state"))
                    args.push_back(w);
                enviar(1, 0, args);
                return;
            }
            enviar(ids_[3], 0, {77}); // xdg_wm_base.ping
            if (cena_.desvio == Desvio::nunca_configura)
                return;
            if (cena_.desvio == Desvio::fecha_no_meio) {
                const uint32_t metade[] = {janela_, 2 | 16u << 16, 1366};
                send(socket_, metade, sizeof metade, MSG_NOSIGNAL);
                shutdown(socket_, SHUT_RDWR);
                fechado_ = true;
                return;
            }
            if (cena_.limites[0] >= 0)
                enviar(janela_, 2,
                       {static_cast<uint32_t>(cena_.limites[0]),
                        static_cast<uint32_t>(cena_.limites[1])});
            enviar(janela_, 0, {0, 0, 0}); // xdg_toplevel.configure(0, 0, [])
            enviar(papel_, 0, {9});        // xdg_surface.configure
        }
    }

    // An output describes itself once bound: a mode it could take, its current one, its scale
    // and, from version 4, its name.
    void descrever(const Saida& saida, uint32_t id, uint32_t versao) {
        enviar(id, 1, {0, 640, 480, 60000});
        enviar(
            id, 1,
            {1, static_cast<uint32_t>(saida.largura), static_cast<uint32_t>(saida.altura), 60000});
        if (versao >= 2)
            enviar(id, 3, {static_cast<uint32_t>(saida.escala)});
        if (versao >= 4) {
            if (cena_.desvio == Desvio::texto_sem_fim)
                enviar(id, 4, {0xFFFFFFFD, 0x41414141});
            else
                enviar(id, 4, texto(saida.nome));
        }
        if (cena_.desvio == Desvio::evento_desconhecido)
            enviar(id, 9, {1});
        enviar(id, 2, {}); // done
    }

    static constexpr uint32_t primeira_saida = 10;
    int socket_;
    Cena cena_;
    Visto visto_;
    uint32_t ultimo_id_ = 1, registro_ = 0, superficie_ = 0, papel_ = 0, janela_ = 0;
    bool fechado_ = false;
    std::map<uint32_t, uint32_t> ids_; // global name -> the id the probe bound it to
};

class PerguntaNoWayland : public testing::TestWithParam<Cena> {};

TEST_P(PerguntaNoWayland, AsksForTheBoundsOfAToplevelItNeverShows) {
    const Cena& cena = GetParam();
    int par[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par), 0);
    Visto visto;
    std::thread compositor([&] { visto = Compositor(par[1], cena).atender(); });
    // Long enough for the scripted compositor on a loaded machine under the sanitizers; only
    // the silent ones are waited out, and what they prove takes no speed.
    const bool calado = cena.desvio == Desvio::nunca_configura || cena.desvio == Desvio::mudo;
    const RespostaDoCompositor resposta =
        velarim_perguntar_ao_compositor(par[0], calado ? 300 : 10000, -1);
    // The question has closed its end: the compositor reads the end of the conversation.
    compositor.join();
    close(par[1]);

    EXPECT_EQ(resposta.limites, cena.esperado);
    if (*cena.falha) {
        EXPECT_NE(resposta.falha.find(cena.falha), std::string::npos) << resposta.falha;
    } else {
        EXPECT_EQ(resposta.falha, "");
    }
    if (cena.esperado) {
        EXPECT_EQ(resposta.saidas, cena.saidas) << "the outputs as they describe themselves";
    }
    EXPECT_FALSE(visto.anexou_buffer) << "the question must never show";
    EXPECT_TRUE(visto.ids_em_ordem);
    if (cena.desvio == Desvio::mudo)
        return;
    const bool usa_o_shell = cena.versao_do_shell >= 4;
    EXPECT_EQ(visto.versao_do_shell_pedida, usa_o_shell ? 4u : 0u);
    // A compositor that draws title bars takes them off the bounds only for a window that
    // asked for one, as the game's window does.
    EXPECT_EQ(visto.pediu_decoracao, usa_o_shell && cena.decoracoes);
    if (usa_o_shell && cena.desvio == Desvio::nenhum) {
        EXPECT_TRUE(visto.respondeu_ping);
    }
}

const std::vector<Saida> duas_saidas_com_nome{{"eDP-1", 2560, 1600, 2}, {"HDMI-1", 1920, 1080, 1}};

INSTANTIATE_TEST_SUITE_P(
    Compositores, PerguntaNoWayland,
    testing::Values(
        Cena{"gnome", 4, false, {1366, 736}, Desvio::nenhum, Retangulo{0, 0, 1366, 736}},
        Cena{"plasma", 5, true, {1366, 695}, Desvio::nenhum, Retangulo{0, 0, 1366, 695}},
        Cena{"weston_sem_shell_4", 3, false, {800, 1000}, Desvio::nenhum, std::nullopt},
        Cena{"limites_zero", 6, false, {0, 0}, Desvio::nenhum, std::nullopt},
        Cena{"sem_limites", 6, true, {-1, -1}, Desvio::nenhum, std::nullopt},
        // Two screens at a whole scale: GNOME 43 names no output.
        Cena{"gnome_43_duas_telas",
             4,
             false,
             {2560, 1536},
             Desvio::nenhum,
             Retangulo{0, 0, 2560, 1536},
             {{"", 2560, 1600, 2}, {"", 2048, 1152, 2}}},
        Cena{"saidas_com_nome",
             6,
             false,
             {1280, 768},
             Desvio::nenhum,
             Retangulo{0, 0, 1280, 768},
             duas_saidas_com_nome},
        // Versions past the ones the game knows: it binds those it knows.
        Cena{"versoes_futuras",
             9,
             false,
             {1280, 768},
             Desvio::nenhum,
             Retangulo{0, 0, 1280, 768},
             duas_saidas_com_nome,
             "",
             7},
        // Compositors that misbehave: no answer, and why.
        Cena{"nunca_configura",
             4,
             false,
             {1366, 736},
             Desvio::nunca_configura,
             std::nullopt,
             {},
             "não respondeu a tempo"},
        Cena{
            "mudo", 4, false, {1366, 736}, Desvio::mudo, std::nullopt, {}, "não respondeu a tempo"},
        Cena{"erro_de_protocolo",
             4,
             false,
             {1366, 736},
             Desvio::erra,
             std::nullopt,
             {},
             "erro de protocolo 3 em wl_surface"},
        Cena{"texto_sem_fim",
             4,
             false,
             {1366, 736},
             Desvio::texto_sem_fim,
             std::nullopt,
             duas_saidas_com_nome,
             "falhou"},
        Cena{"evento_desconhecido",
             4,
             false,
             {1366, 736},
             Desvio::evento_desconhecido,
             std::nullopt,
             duas_saidas_com_nome,
             "falhou"},
        Cena{"fecha_no_meio",
             4,
             false,
             {1366, 736},
             Desvio::fecha_no_meio,
             std::nullopt,
             {},
             "fechou a conexão"}),
    [](const testing::TestParamInfo<Cena>& info) { return std::string(info.param.nome); });

// A question cancelled before its compositor says anything ends as cancelled, not by its own
// deadline.
TEST(PerguntaNoWayland, ACancelledQuestionEndsAtOnce) {
    int par[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par), 0);
    int cancelar[2];
    ASSERT_EQ(pipe(cancelar), 0);
    const char um = 1;
    ASSERT_EQ(write(cancelar[1], &um, 1), 1);
    const Cena mudo{"mudo", 4, false, {1366, 736}, Desvio::mudo, std::nullopt};
    std::thread compositor([&] { Compositor(par[1], mudo).atender(); });
    // A deadline within the test's own time limit: a question that waited it out says so.
    const RespostaDoCompositor resposta =
        velarim_perguntar_ao_compositor(par[0], 30000, cancelar[0]);
    compositor.join();
    close(par[1]);
    for (const int fd : cancelar)
        close(fd);
    EXPECT_EQ(resposta.falha, "cancelada");
}

} // namespace

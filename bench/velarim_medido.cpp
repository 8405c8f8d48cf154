// The real program's start-up, watched until the last hole of the board has been painted.
#include "arranque.h"
#include "botao_casa.h"
#include "sonda_arranque.h"
#include "velarim.h"

int main(int argc, char* argv[]) {
    return iniciar_velarim(argc, argv, [](Velarim& janela) {
        instalar_sonda_arranque(janela.botoes().rbegin()->second);
    });
}

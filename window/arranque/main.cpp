/*
 * Hands the command line to iniciar_velarim and returns its exit code.
 */
#include "arranque.h"

int main(int argc, char* argv[]) {
    return iniciar_velarim(argc, argv);
}

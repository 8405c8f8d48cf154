#pragma once

#include <fstream>
#include <string>

// This process's resident set (VmRSS) in kB, or -1 where /proc is not there.
inline long memoria_residente_kb() {
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind("VmRSS:", 0) == 0)
            return std::stol(linha.substr(6));
    return -1;
}

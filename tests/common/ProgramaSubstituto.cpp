// A stand-in for the main program in the update's tests: its version note names it (the build's
// zev_versao_arquivo), and started, it writes "<ZEV_MARCA> <working folder>" into the file "iniciado"
// beside itself, so a test can tell which program was started, and from where.
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int, char** argv)
{
    std::string pasta = argv[0];
    const std::string::size_type barra = pasta.rfind('/');
    pasta = barra == std::string::npos ? std::string(".") : pasta.substr(0, barra);
    char atual[4096];
    if (!getcwd(atual, sizeof atual))
        return 1;
    const std::string parcial = pasta + "/iniciado.parcial";
    std::FILE* arquivo = std::fopen(parcial.c_str(), "w");
    if (!arquivo)
        return 1;
    std::fprintf(arquivo, "%s %s\n", ZEV_MARCA, atual);
    std::fclose(arquivo);
    return std::rename(parcial.c_str(), (pasta + "/iniciado").c_str()) == 0 ? 0 : 1;
}

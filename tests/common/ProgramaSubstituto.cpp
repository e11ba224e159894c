// A stand-in for the main program. The build writes its version note (zev_versao_arquivo); started, it
// records "<ZEV_MARCA> <working folder>" in the file "iniciado" beside itself, written whole by a rename,
// so a test can tell which program was started, and from where.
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

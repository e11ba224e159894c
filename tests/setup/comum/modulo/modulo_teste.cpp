// A loadable library that records each loading: its initialiser appends a line to the file that the
// environment variable ZEV_MODULO_MARCA names.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void marcaCarga()
{
    const char* path = std::getenv("ZEV_MODULO_MARCA");
    if (path == nullptr)
        return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fputs("carregado\n", file);
        std::fclose(file);
    }
}

}  // namespace

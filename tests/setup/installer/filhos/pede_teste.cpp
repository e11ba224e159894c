// The reboot prompter of a test medium: records that it was started (the file
// "Pede.iniciado" beside itself, with its arguments) and ends without a window.
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    const std::filesystem::path self(argv[0]);
    std::ofstream mark(self.parent_path() / "Pede.iniciado");
    for (int i = 1; i < argc; ++i)
        mark << argv[i] << '\n';
    return mark ? 0 : 1;
}

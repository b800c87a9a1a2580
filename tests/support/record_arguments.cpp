// A stand-in for a program that the program starts. It writes the arguments it was given, each followed by
// '|', to the file beside it named as it is with ".seen" added, which appears whole once it is written.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string seen = std::string(argv[0]) + ".seen";
    const std::string part = seen + ".part";
    FILE* file = std::fopen(part.c_str(), "wb");
    if (!file)
        return 1;
    for (int index = 1; index < argc; ++index)
        std::fprintf(file, "%s|", argv[index]);
    return std::fclose(file) == 0 && std::rename(part.c_str(), seen.c_str()) == 0 ? 0 : 1;
}

// Packs a resource file into its scrambled form, as the client's loader expects it:
//   pack_image <plain file> <packed file>
// The marker and key seed are the client's own setting, so packer and loader always agree.
#include <cstdio>
#include <vector>

#include "res/ResScramble.h"

static bool ReadAll(const char* path, std::vector<unsigned char>& out) {
    FILE* file = fopen(path, "rb");
    if (!file) return false;
    unsigned char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) out.insert(out.end(), buffer, buffer + n);
    const bool ok = !ferror(file);
    fclose(file);
    return ok;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s <plain file> <packed file>\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> plain;
    if (!ReadAll(argv[1], plain)) {
        fprintf(stderr, "pack_image: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> packed =
        ScrambleResFile(plain.data(), plain.size(), GetResScrambleSetting());
    FILE* file = fopen(argv[2], "wb");
    if (!file) {
        fprintf(stderr, "pack_image: cannot write %s\n", argv[2]);
        return 1;
    }
    const bool ok = fwrite(packed.data(), 1, packed.size(), file) == packed.size();
    if (fclose(file) != 0 || !ok) {
        fprintf(stderr, "pack_image: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

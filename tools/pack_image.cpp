// Packs a resource file into its scrambled form, as the client's loader expects it:
//   pack_image <plain file> <packed file>
// or joins a colour JPEG and its alpha mask JPEG into the pair the loader reads under a ".png" name:
//   pack_image --pair <colour jpg> <mask jpg> <pair file>
// The marker and key seed are the client's own setting, so packer and loader always agree.
#include <cstdio>
#include <string>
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

static bool WriteAll(const char* path, const std::vector<unsigned char>& bytes) {
    FILE* file = fopen(path, "wb");
    if (!file) return false;
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
}

static bool IsJpeg(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

static int Pair(const char* colourPath, const char* maskPath, const char* out) {
    std::vector<unsigned char> colour, mask;
    if (!ReadAll(colourPath, colour) || !ReadAll(maskPath, mask)) {
        fprintf(stderr, "pack_image: cannot read %s or %s\n", colourPath, maskPath);
        return 1;
    }
    if (!IsJpeg(colour) || !IsJpeg(mask)) {
        fprintf(stderr, "pack_image: %s and %s must both be JPEG\n", colourPath, maskPath);
        return 1;
    }
    colour.insert(colour.end(), mask.begin(), mask.end());
    if (!WriteAll(out, colour)) {
        fprintf(stderr, "pack_image: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--pair") return Pair(argv[2], argv[3], argv[4]);
    if (argc != 3) {
        fprintf(stderr, "usage: %s <plain file> <packed file>\n       %s --pair <colour jpg> <mask jpg> <pair file>\n",
                argv[0], argv[0]);
        return 2;
    }
    std::vector<unsigned char> plain;
    if (!ReadAll(argv[1], plain)) {
        fprintf(stderr, "pack_image: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> packed =
        ScrambleResFile(plain.data(), plain.size(), GetResScrambleSetting());
    if (!WriteAll(argv[2], packed)) {
        fprintf(stderr, "pack_image: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

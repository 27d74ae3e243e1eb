// Scrambled resource files: a marker text with its terminating zero, then the file XORed with a
// running key derived from the total length. The marker and the key seed are one setting shared by
// the loader and the packer (tools/pack_image), so they cannot drift apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ResScrambleSetting {
    std::string strMarker = "quietmarshalcopyright";
    std::uint64_t nSeed = 0x5EED1E55C0FFEE11ull;
};

// The setting in force (a copy; change it before any loading starts).
ResScrambleSetting GetResScrambleSetting();
void SetResScrambleSetting(const ResScrambleSetting& setting);

// Bytes of the header in front of the payload: the marker and its zero.
size_t ResScrambleHeaderSize(const ResScrambleSetting& setting);

// Whether the data starts with the marker and its zero (short data never does).
bool IsResScrambled(const unsigned char* data, size_t length, const ResScrambleSetting& setting);

// The packer: the marker, its zero and the scrambled file.
std::vector<unsigned char> ScrambleResFile(const unsigned char* data, size_t length,
                                           const ResScrambleSetting& setting);

// Unscrambles in place a payload whose whole file (header included) was totalLength bytes long.
void UnscrambleResPayload(unsigned char* payload, size_t length, std::uint64_t totalLength,
                          const ResScrambleSetting& setting);

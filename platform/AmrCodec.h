// Voice files: mono 16-bit WAV <-> AMR-NB at 12.2 kbit/s in the single-channel file form that
// starts with "#!AMR\n". AMR-NB is 8 kHz: other rates are resampled on the way in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False (with one log line) when the input cannot be read or the output cannot be written.
bool PlatformWavToAmr(const std::string& wavPath, const std::string& amrPath);
bool PlatformAmrToWav(const std::string& amrPath, const std::string& wavPath);

// The PCM samples of a mono 16-bit WAV file and its rate; false for anything else.
bool ReadWavMono16(const std::string& path, std::vector<int16_t>& samples, int& rate);
bool WriteWavMono16(const std::string& path, const std::vector<int16_t>& samples, int rate);

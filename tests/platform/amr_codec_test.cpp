// Voice files: a WAV recording round-trips through AMR-NB 12.2k within the codec's tolerance, and
// damaged input is refused without a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "AmrCodec.h"
#include "temp_dir.h"

namespace {

std::vector<int16_t> Tone(int rate, double seconds, double hz) {
    std::vector<int16_t> samples((size_t)(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (int16_t)(8000 * std::sin(2 * M_PI * hz * (double)i / rate) +
                               3000 * std::sin(2 * M_PI * hz * 2.5 * (double)i / rate));
    return samples;
}

// The best normalised correlation of b against a over small lags (the codec delays a little).
double BestCorrelation(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    double best = 0;
    for (int lag = 0; lag < 200; ++lag) {
        double ab = 0, aa = 0, bb = 0;
        for (size_t i = 400; i + lag < b.size() && i < a.size(); ++i) {
            ab += (double)a[i] * b[i + lag];
            aa += (double)a[i] * a[i];
            bb += (double)b[i + lag] * b[i + lag];
        }
        if (aa > 0 && bb > 0) best = std::max(best, ab / std::sqrt(aa * bb));
    }
    return best;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(AmrCodec, RecordingRoundTripsWithinTolerance) {
    test_tmp::TempDir dir("amr");
    for (int rate : {8000, 16000}) {
        const std::vector<int16_t> tone = Tone(rate, 1.0, 300);
        ASSERT_TRUE(WriteWavMono16(dir.file("in.wav"), tone, rate));
        ASSERT_TRUE(PlatformWavToAmr(dir.file("in.wav"), dir.file("v.amr"))) << rate;
        const std::string amr = ReadAll(dir.file("v.amr"));
        ASSERT_EQ(amr.compare(0, 6, "#!AMR\n"), 0);
        // 50 frames of 20 ms, each a 12.2k frame: header byte (mode 7) and 31 bytes.
        EXPECT_EQ(amr.size(), 6u + 50u * 32u) << rate;
        EXPECT_EQ((unsigned char)amr[6] >> 3 & 0x0f, 7);

        ASSERT_TRUE(PlatformAmrToWav(dir.file("v.amr"), dir.file("out.wav")));
        std::vector<int16_t> back;
        int backRate = 0;
        ASSERT_TRUE(ReadWavMono16(dir.file("out.wav"), back, backRate));
        EXPECT_EQ(backRate, 8000);
        EXPECT_EQ(back.size(), 8000u);
        const std::vector<int16_t> reference = Tone(8000, 1.0, 300);
        EXPECT_GT(BestCorrelation(reference, back), 0.85) << rate;
    }
}

TEST(AmrCodec, DamagedInputIsRefusedOrCutSafely) {
    test_tmp::TempDir dir("amr_bad");
    struct Case {
        const char* name;
        std::string bytes;
    } wavs[] = {
        {"empty", ""},
        {"not riff", "hello world, not a wave file"},
        {"data before fmt", std::string("RIFF\x10\0\0\0WAVEdata\x02\0\0\0\0\0", 22)},
        {"chunk past end", std::string("RIFF\x10\0\0\0WAVEfmt \xff\xff\xff\x7f", 20)},
    };
    for (const Case& c : wavs) {
        std::ofstream(dir.file("bad.wav"), std::ios::binary) << c.bytes;
        EXPECT_FALSE(PlatformWavToAmr(dir.file("bad.wav"), dir.file("bad.amr"))) << c.name;
    }
    // Stereo is refused.
    std::vector<int16_t> samples(320, 100);
    ASSERT_TRUE(WriteWavMono16(dir.file("st.wav"), samples, 8000));
    std::string stereo = ReadAll(dir.file("st.wav"));
    stereo[22] = 2;
    std::ofstream(dir.file("st.wav"), std::ios::binary | std::ios::trunc) << stereo;
    EXPECT_FALSE(PlatformWavToAmr(dir.file("st.wav"), dir.file("st.amr")));

    // No magic: refused; a cut last frame: the whole frames only.
    std::ofstream(dir.file("x.amr"), std::ios::binary) << "#!AMX\n";
    EXPECT_FALSE(PlatformAmrToWav(dir.file("x.amr"), dir.file("x.wav")));
    ASSERT_TRUE(WriteWavMono16(dir.file("two.wav"), Tone(8000, 0.04, 300), 8000));
    ASSERT_TRUE(PlatformWavToAmr(dir.file("two.wav"), dir.file("two.amr")));
    std::string amr = ReadAll(dir.file("two.amr"));
    amr.resize(amr.size() - 5);
    std::ofstream(dir.file("two.amr"), std::ios::binary | std::ios::trunc) << amr;
    ASSERT_TRUE(PlatformAmrToWav(dir.file("two.amr"), dir.file("two_out.wav")));
    std::vector<int16_t> back;
    int rate = 0;
    ASSERT_TRUE(ReadWavMono16(dir.file("two_out.wav"), back, rate));
    EXPECT_EQ(back.size(), 160u);
}

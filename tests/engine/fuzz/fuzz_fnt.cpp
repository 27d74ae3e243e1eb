// libFuzzer target: bitmap font descriptions (.fnt text), read from a file as the label reads
// them. Built by tools/checks/fuzz_readers.sh. The whole input is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "CCAutoreleasePool.h"
#include "CCCommon.h"
#include "CCLabelBMFont.h"
#include "fuzz_scratch.h"

USING_NS_CC;

namespace {

void Quiet(const char*) {}

size_t g_sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (CCSetLogSink(Quiet), true);
    static const std::string path = fuzz_scratch::Folder("fuzz_fnt") + "/font.fnt";
    (void)ready;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    CCBMFontConfiguration* cfg = CCBMFontConfiguration::create(path.c_str());
    if (cfg) {
        // Whatever was kept is a code point with a size that fits.
        for (unsigned int id = 0; id < 0x80; ++id)
            if (const ccBMFontDef* def = cfg->fontDef(id)) {
                if (def->charID != id || def->rect.size.width < 0 || def->rect.size.height < 0) __builtin_trap();
                g_sink += (size_t)def->xAdvance + (size_t)cfg->kerningAmount(id, id + 1);
            }
        g_sink += cfg->charCount() + (size_t)cfg->getCommonHeight();
    }
    CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
    return 0;
}

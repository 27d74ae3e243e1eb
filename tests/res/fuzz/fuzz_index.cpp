// libFuzzer target: the asset index's list files (images, sprite sheets, resource and map
// versions) as their loaders read them. Built by tools/checks/fuzz_readers.sh.
//   input[0] picks the list; the rest is its file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "fuzz_scratch.h"
#include "res/ImageAndPlistInfo.h"

namespace {

void Quiet(const char*) {}

size_t g_sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CImageAndPlistInfo* info = [] {
        cocos2d::CCSetLogSink(Quiet);
        CImageAndPlistInfo* i = new CImageAndPlistInfo();
        i->SetDir(fuzz_scratch::Folder("fuzz_index") + "/");
        i->WaitImageLoaded();
        i->WaitPlistLoaded();
        i->WaitResLoaded();
        i->WaitMapResLoaded();
        return i;
    }();
    if (size < 1) return 0;
    struct List {
        const char* file;
        void (*load)(CImageAndPlistInfo*);
        int fields;
        bool lastAtEnd;
    } lists[] = {
        {CImageAndPlistInfo::kImageFile, &CImageAndPlistInfo::LoadImageInfo, 7, true},
        {CImageAndPlistInfo::kPlistFile, &CImageAndPlistInfo::LoadPlistInfo, 11, false},
        {CImageAndPlistInfo::kResFile, &CImageAndPlistInfo::LoadResInfo, 2, false},
        {CImageAndPlistInfo::kMapResFile, &CImageAndPlistInfo::LoadMapResInfo, 2, false},
    };
    const List& list = lists[data[0] % 4];
    const char* text = (const char*)data + 1;
    const size_t n = size - 1;

    // Every record handed over has exactly the fields asked for.
    ParseIndexRecords(
        text, n, list.fields, list.lastAtEnd,
        [&](const std::vector<std::string>& f) {
            if ((int)f.size() != list.fields) __builtin_trap();
            g_sink += f[0].size();
        },
        [&](const std::vector<std::string>& f) {
            if (f.empty() || (int)f.size() >= list.fields) __builtin_trap();
        });

    const std::string path = fuzz_scratch::Folder("fuzz_index") + "/" + list.file;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(text, 1, n, f);
    fclose(f);
    list.load(info);
    g_sink += info->ImageCount() + info->PlistCount() + info->ResVersions().size();
    unlink(path.c_str());
    return 0;
}

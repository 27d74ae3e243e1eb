// libFuzzer target: update packages through the unpacker, plain and indexing, into a folder of
// their own. Built by tools/checks/fuzz_readers.sh. The whole input is the zip file.
// Beside what the sanitizers catch, a run fails when anything appears next to the storage folder.
#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "CCCommon.h"
#include "fuzz_scratch.h"
#include "res/AssetsManager.h"

namespace {

void Quiet(const char*) {}

// The only thing the area may hold is the storage folder.
void CheckArea(const std::string& area) {
    DIR* dir = opendir(area.c_str());
    if (!dir) __builtin_trap();
    while (struct dirent* e = readdir(dir))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0 && strcmp(e->d_name, "store") != 0) {
            fprintf(stderr, "fuzz_unzip: %s appeared beside the storage folder\n", e->d_name);
            __builtin_trap();
        }
    closedir(dir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (cocos2d::CCSetLogSink(Quiet), true);
    (void)ready;
    const std::string root = fuzz_scratch::Folder("fuzz_unzip");
    const std::string area = root + "/area/";
    const std::string store = area + "store/";
    const std::string zip = root + "/in.zip";
    FILE* f = fopen(zip.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    AssetsManager* manager = getAssetsManager();
    for (bool index : {false, true}) {
        mkdir(area.c_str(), 0755);
        mkdir(store.c_str(), 0755);
        manager->Unpack(zip, store, index);
        manager->GetHelper()->update(0);
        CheckArea(area);
        fuzz_scratch::RemoveTree(area);
    }
    return 0;
}

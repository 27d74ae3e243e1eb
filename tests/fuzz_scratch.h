// A scratch folder for fuzz programs that go through files: in memory (/dev/shm) where there is
// one, since a run writes and removes files thousands of times; removed with everything in it
// when the program ends.
#pragma once

#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace fuzz_scratch {

inline int RemoveOne(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path);
}

// Removes path and everything below it, links not followed.
inline void RemoveTree(const std::string& path) {
    nftw(path.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

inline std::string& Root() {
    static std::string root;
    return root;
}

inline void RemoveRoot() {
    if (!Root().empty()) RemoveTree(Root());
}

// The folder (made once per program, ending without "/"); aborts when none can be made.
inline const std::string& Folder(const char* name) {
    if (Root().empty()) {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/rpg_" + name + "_XXXXXX";
        if (!mkdtemp(&pattern[0])) abort();
        Root() = pattern;
        atexit(RemoveRoot);
    }
    return Root();
}

}  // namespace fuzz_scratch

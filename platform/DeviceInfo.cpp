#include "DeviceInfo.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "CCCommon.h"

std::uint64_t PlatformFreeMemory() {
    FILE* file = fopen("/proc/meminfo", "r");
    if (!file) {
        cocos2d::CCLog("free memory: /proc/meminfo cannot be read");
        return 0;
    }
    unsigned long long freeKb = 0, inactiveKb = 0;
    bool haveFree = false, haveInactive = false;
    char line[256];
    while (fgets(line, sizeof(line), file)) {
        unsigned long long value = 0;
        if (sscanf(line, "MemFree: %llu kB", &value) == 1) {
            freeKb = value;
            haveFree = true;
        } else if (sscanf(line, "Inactive: %llu kB", &value) == 1) {
            inactiveKb = value;
            haveInactive = true;
        }
    }
    fclose(file);
    if (!haveFree || !haveInactive) {
        cocos2d::CCLog("free memory: /proc/meminfo lacks MemFree or Inactive");
        return 0;
    }
    return (std::uint64_t)(freeKb + inactiveKb) * 1024u;
}

int PlatformCpuCount() {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? (int)count : 1;
}

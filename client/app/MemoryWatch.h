// Memory warnings on a desktop: free memory is read every few frames and a fall under the floor
// of the settings file ("MemoryWarningMB" in config_varnel.xml) raises the helper's memory
// warning once, until memory is back above the floor.
#pragma once

#include <cstdint>
#include <functional>

class CMemoryWatch {
public:
    typedef std::function<std::uint64_t()> FreeMemory;
    typedef std::function<void()> Warn;

    // Defaults: the helper's getMensFree and MemoryWaring.
    explicit CMemoryWatch(std::uint64_t floorBytes, FreeMemory freeMemory = nullptr, Warn warn = nullptr);
    // Once per frame.
    void OnFrame();
    // The configured floor in bytes (64 MB when the key is missing or unreadable).
    static std::uint64_t ConfiguredFloor();

    static const int kFramesPerCheck = 60;

private:
    std::uint64_t m_floor;
    FreeMemory m_free;
    Warn m_warn;
    int m_frame = 0;
    bool m_warned = false;
};

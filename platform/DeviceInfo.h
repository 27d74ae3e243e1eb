// What the client asks of the device: free memory and processor count.
#pragma once

#include <cstdint>

// Free memory in bytes: free plus inactive memory of /proc/meminfo; 0 when it cannot be read
// (callers then treat memory as short).
std::uint64_t PlatformFreeMemory();

// Processors online; 1 when unknown.
int PlatformCpuCount();

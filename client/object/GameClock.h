// The game clock in milliseconds.
#pragma once

#include <cstdint>

// Wall-clock milliseconds while the time system exists, 0 before.
std::uint64_t GetMSTime();

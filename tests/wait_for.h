// Polling for the test programs: work done on other threads is waited for with a deadline, never
// a fixed sleep.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace test_wait {

// Looks at done() every pollMs until it holds (true) or timeoutMs have passed (false), running
// frame() before each look when one is given.
inline bool PollUntil(const std::function<bool()>& done, int timeoutMs, int pollMs,
                      const std::function<void()>& frame = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (frame) frame();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
}

}  // namespace test_wait

// Engine log capture shared by the test programs. The engine has a single log sink and loader
// threads log too, so the lines live in one guarded store.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "CCCommon.h"

namespace test_log {

// Collects engine log lines while alive.
class Capture {
public:
    Capture() {
        Clear();
        cocos2d::CCSetLogSink(&Sink);
    }
    ~Capture() { cocos2d::CCSetLogSink(nullptr); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> g(Lock());
        return Store();
    }
    // Lines holding every fragment.
    size_t Count(std::initializer_list<const char*> fragments) const {
        size_t n = 0;
        for (const std::string& line : Lines()) {
            bool ok = true;
            for (const char* f : fragments)
                if (line.find(f) == std::string::npos) ok = false;
            if (ok) ++n;
        }
        return n;
    }
    void Clear() {
        std::lock_guard<std::mutex> g(Lock());
        Store().clear();
    }

private:
    static void Sink(const char* line) {
        std::lock_guard<std::mutex> g(Lock());
        Store().push_back(line);
    }
    static std::mutex& Lock() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& Store() {
        static std::vector<std::string> lines;
        return lines;
    }
};

}  // namespace test_log

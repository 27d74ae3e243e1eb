// Small helpers shared by the engine tests: test data paths and a log sink that keeps lines.
#pragma once

#include <string>
#include <vector>

namespace engine_test {

// A file under the test data's fixtures folder.
inline std::string fixture(const char* name) {
    return std::string(RPG_TEST_DATA_DIR) + "/fixtures/" + name;
}

// The lines logged while captureLog is the sink (CCSetLogSink(captureLog)); tests clear it.
inline std::vector<std::string>& capturedLog() {
    static std::vector<std::string> lines;
    return lines;
}

inline void captureLog(const char* line) {
    capturedLog().push_back(line);
}

}  // namespace engine_test

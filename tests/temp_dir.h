// A temporary folder for the test programs, shared so every folder cleans up the same way.
#pragma once

#include <cstdlib>
#include <string>

namespace test_tmp {

// A fresh folder under /tmp (path ending with "/"), removed with everything in it when the object
// goes; permissions are restored first so tests that lock files or folders leave nothing behind.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "rpg_test") {
        std::string pattern = "/tmp/" + prefix + "_XXXXXX";
        if (const char* made = mkdtemp(&pattern[0])) m_path = std::string(made) + "/";
    }
    ~TempDir() {
        if (m_path.empty()) return;
        const std::string cmd = "chmod -R u+rwx '" + m_path + "' 2>/dev/null; rm -rf '" + m_path + "'";
        if (std::system(cmd.c_str()) != 0) {
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }
    std::string operator[](const std::string& rel) const { return m_path + rel; }

private:
    std::string m_path;
};

}  // namespace test_tmp

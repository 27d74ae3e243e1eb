// Every test program runs headless unless the caller says otherwise: SDL's offscreen video and
// dummy audio drivers, set before any test touches SDL. Each test process also gets a user-data
// folder of its own, so that tests running side by side never share settings or credentials and
// none writes into the real home folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
struct TestDefaults {
    TestDefaults() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char name[] = "/tmp/rpg_test_data_XXXXXX";
        if (mkdtemp(name)) {
            folder = name;
            setenv("XDG_DATA_HOME", name, 1);
        }
    }
    ~TestDefaults() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
} s_testDefaults;
}  // namespace

// Every test program runs headless unless the caller says otherwise: SDL's offscreen video and
// dummy audio drivers, set before any test touches SDL.
#include <cstdlib>

namespace {
struct HeadlessDefaults {
    HeadlessDefaults() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} s_headlessDefaults;
}  // namespace

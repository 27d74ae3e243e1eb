// Command-line options of the client program.
#pragma once

#include <string>

struct LaunchOptions {
    std::string resourceDir;  // --res DIR: searched first for game files
    std::string dataDir;      // --data DIR: the writable folder (settings, downloads)
    unsigned int frames = 0;  // --frames N: stop after N frames (0 = run until closed)
    std::string screenshot;   // --screenshot FILE: save the last frame as PNG
    std::string shotsDir;     // --shots DIR: a screenshot of each procedure the run passes
    int windowWidth = 960;    // --window WxH
    int windowHeight = 640;
    std::string renderer;     // --renderer NAME: auto, software, or an SDL driver such as opengl
};

// Reads the options; unknown or malformed ones get a log line and are skipped.
LaunchOptions ParseLaunchOptions(int argc, const char* const argv[]);

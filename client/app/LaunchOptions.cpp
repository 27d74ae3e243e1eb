#include "LaunchOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCCommon.h"

USING_NS_CC;

static bool parseUnsigned(const char* s, unsigned int& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(s, &end, 10);
    if (*end || s[0] == '-' || v > 100000000ul) return false;
    out = (unsigned int)v;
    return true;
}

static bool parseWindow(const char* s, int& w, int& h) {
    if (!s) return false;
    int pw = 0, ph = 0;
    char tail = 0;
    if (std::sscanf(s, "%dx%d%c", &pw, &ph, &tail) != 2 || pw < 1 || ph < 1 || pw > 16384 || ph > 16384)
        return false;
    w = pw, h = ph;
    return true;
}

LaunchOptions ParseLaunchOptions(int argc, const char* const argv[]) {
    LaunchOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool takesValue = std::strcmp(arg, "--res") == 0 || std::strcmp(arg, "--data") == 0 ||
                          std::strcmp(arg, "--frames") == 0 || std::strcmp(arg, "--screenshot") == 0 ||
                          std::strcmp(arg, "--window") == 0 || std::strcmp(arg, "--shots") == 0 ||
                          std::strcmp(arg, "--renderer") == 0;
        if (!takesValue) {
            CCLog("ignoring unknown option %s", arg);
            continue;
        }
        if (!value) {
            CCLog("option %s needs a value; ignored", arg);
            continue;
        }
        ++i;
        if (std::strcmp(arg, "--res") == 0) {
            o.resourceDir = value;
        } else if (std::strcmp(arg, "--data") == 0) {
            o.dataDir = value;
        } else if (std::strcmp(arg, "--screenshot") == 0) {
            o.screenshot = value;
        } else if (std::strcmp(arg, "--shots") == 0) {
            o.shotsDir = value;
        } else if (std::strcmp(arg, "--renderer") == 0) {
            o.renderer = value;
        } else if (std::strcmp(arg, "--frames") == 0) {
            if (!parseUnsigned(value, o.frames)) CCLog("--frames %s is not a frame count; ignored", value);
        } else if (!parseWindow(value, o.windowWidth, o.windowHeight)) {
            CCLog("--window %s is not WIDTHxHEIGHT; ignored", value);
        }
    }
    return o;
}

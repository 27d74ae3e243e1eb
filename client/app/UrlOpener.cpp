#include "UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "CCCommon.h"

extern char** environ;

namespace {

bool SpawnOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {&program[0], &argument[0], nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reaped off the main thread: some handlers stay until the application they start ends.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

UrlOpenFunc g_opener = &SpawnOpener;

}  // namespace

bool IsOpenableURL(const std::string& url) {
    static const char kScheme[] = "https://";
    const size_t scheme = sizeof(kScheme) - 1;
    if (url.size() <= scheme || url.size() > 2048 || url.compare(0, scheme, kScheme) != 0) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
            return false;
    return true;
}

void SetUrlOpener(UrlOpenFunc opener) { g_opener = opener ? opener : &SpawnOpener; }

bool OpenSystemURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        cocos2d::CCLog("an address that is not plain https is not opened");
        return false;
    }
    if (!g_opener(url)) {
        cocos2d::CCLog("the address could not be handed to the system");
        return false;
    }
    return true;
}

#include "ResPath.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "CCCommon.h"
#include "FileInterFace.h"

static bool IsPlainChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

bool IsSafeResName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (!IsPlainChar(c)) return false;
    return true;
}

bool IsSafeResPath(const std::string& path) {
    if (path.empty()) return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!IsSafeResName(segment)) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string EscapeUrlPath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (unsigned char c : path) {
        if (c == '/' || c == '~' || IsPlainChar(c)) {
            out += (char)c;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

static bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 in dotted decimal, four parts.
    unsigned a, b, c, d;
    char tail = 0;
    if (sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) != 4) return false;
    for (char ch : host)
        if (!(isdigit((unsigned char)ch) || ch == '.')) return false;
    return a == 127 && b < 256 && c < 256 && d < 256;
}

bool IsAllowedUrl(const std::string& url) {
    const size_t colon = url.find("://");
    std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    for (char& ch : scheme) ch = (char)tolower((unsigned char)ch);
    if (scheme == "https") return true;
    if (scheme == "http") {
        const size_t hostStart = colon + 3;
        size_t hostEnd = url.find_first_of("/?#", hostStart);
        std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
        // Credentials in the address are not ours to send anywhere.
        if (authority.find('@') == std::string::npos) {
            std::string host = authority;
            if (!host.empty() && host[0] == '[') {
                const size_t close = host.find(']');
                host = close == std::string::npos ? std::string() : host.substr(0, close + 1);
            } else {
                const size_t port = host.find(':');
                if (port != std::string::npos) host = host.substr(0, port);
            }
            for (char& ch : host) ch = (char)tolower((unsigned char)ch);
            if (IsLoopbackHost(host)) return true;
        }
    }
    cocos2d::CCLog("refused address %s: only https, or http on loopback, is used", url.c_str());
    return false;
}

bool CreateDirTree(const std::string& path) {
    if (path.empty()) return false;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (stat(part.c_str(), &st) == 0) continue;
        if (!CFileInterFace::CreateFileDir(part.c_str())) return false;
    }
    if (path.back() == '/') return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return CFileInterFace::CreateFileDir(path.c_str());
}

// The folder as it resolves, links followed, ending with "/"; empty when it does not exist.
static std::string ResolvedDir(const std::string& path) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return std::string();
    std::string out = resolved;
    if (out.back() != '/') out += '/';
    return out;
}

bool CreateDirTreeUnder(const std::string& root, const std::string& relative) {
    const std::string realRoot = ResolvedDir(root);
    if (realRoot.empty()) return false;
    std::string folder = root;
    if (folder.back() != '/') folder += '/';
    for (size_t start = 0;;) {
        const size_t slash = relative.find('/', start);
        if (slash == std::string::npos) return true;  // what follows the last slash is the file itself
        const std::string part = relative.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return false;
        folder += part + "/";
        struct stat st;
        if (lstat(folder.c_str(), &st) != 0 && !CFileInterFace::CreateFileDir(folder.c_str())) return false;
        const std::string real = ResolvedDir(folder);
        if (real.empty() || real.compare(0, realRoot.size(), realRoot) != 0) return false;
    }
}

std::string PathFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string PathLeaf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

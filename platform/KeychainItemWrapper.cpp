#include "KeychainItemWrapper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"

const char* const VarnelKeychainItemWrapper::kSecValueData = "v_Data";
const char* const VarnelKeychainItemWrapper::kSecAttrAccount = "acct";

namespace {

const char kHex[] = "0123456789abcdef";

std::string ToHex(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (unsigned char c : text) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

bool FromHex(const std::string& hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const char* hi = strchr(kHex, hex[i]);
        const char* lo = strchr(kHex, hex[i + 1]);
        if (!hi || !lo || !*hi || !*lo) return false;
        out += (char)(((hi - kHex) << 4) | (lo - kHex));
    }
    return true;
}

// The folder exists as a real directory of mode 0700 afterwards.
bool EnsurePrivateFolder(const std::string& folder) {
    std::string dir = folder;
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        cocos2d::CCLog("credential store: cannot create %s: %s", dir.c_str(), strerror(errno));
        return false;
    }
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        cocos2d::CCLog("credential store: %s is not a directory", dir.c_str());
        return false;
    }
    if ((st.st_mode & 0777) != 0700 && chmod(dir.c_str(), 0700) != 0) {
        cocos2d::CCLog("credential store: cannot restrict %s: %s", dir.c_str(), strerror(errno));
        return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += (size_t)n;
    }
    return true;
}

}  // namespace

VarnelKeychainItemWrapper::VarnelKeychainItemWrapper(const std::string& identifier,
                                                     const std::string& accessGroup)
    : m_identifier(identifier), m_accessGroup(accessGroup) {
    Read();
}

std::string VarnelKeychainItemWrapper::StoreFolder() {
    return cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath() + "keychain/";
}

std::string VarnelKeychainItemWrapper::ItemPath() const {
    // Hex keeps any identifier a plain file name.
    return StoreFolder() + "item_" + ToHex(m_accessGroup + "\n" + m_identifier);
}

void VarnelKeychainItemWrapper::Read() {
    m_values.clear();
    FILE* file = fopen(ItemPath().c_str(), "rb");
    if (!file) return;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, n);
    fclose(file);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t eq = line.find('=');
        std::string key, value;
        if (eq == std::string::npos || !FromHex(line.substr(0, eq), key) ||
            !FromHex(line.substr(eq + 1), value)) {
            cocos2d::CCLog("credential store: item %s has a malformed line; it is ignored",
                           ItemPath().c_str());
            continue;
        }
        m_values[key] = value;
    }
}

bool VarnelKeychainItemWrapper::Write() const {
    const std::string folder = StoreFolder();
    if (!EnsurePrivateFolder(folder)) return false;
    std::string text;
    for (const auto& entry : m_values) text += ToHex(entry.first) + "=" + ToHex(entry.second) + "\n";
    const std::string path = ItemPath();
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());  // created with mode 0600
    if (fd < 0) {
        cocos2d::CCLog("credential store: cannot create a temporary file in %s: %s", folder.c_str(),
                       strerror(errno));
        return false;
    }
    const bool ok = fchmod(fd, 0600) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    const int closed = close(fd);
    if (!ok || closed != 0 || rename(name.data(), path.c_str()) != 0) {
        cocos2d::CCLog("credential store: cannot write item %s: %s", path.c_str(), strerror(errno));
        unlink(name.data());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

bool VarnelKeychainItemWrapper::setObject(const std::string& value, const std::string& key) {
    auto old = m_values.find(key);
    const bool had = old != m_values.end();
    const std::string previous = had ? old->second : std::string();
    m_values[key] = value;
    if (Write()) return true;
    // Memory follows what is on disk.
    if (had)
        m_values[key] = previous;
    else
        m_values.erase(key);
    return false;
}

std::string VarnelKeychainItemWrapper::objectForKey(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

void VarnelKeychainItemWrapper::resetKeychainItem() {
    m_values.clear();
    const std::string path = ItemPath();
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        cocos2d::CCLog("credential store: cannot remove item %s: %s", path.c_str(), strerror(errno));
}

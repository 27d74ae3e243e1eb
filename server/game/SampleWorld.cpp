#include "game/SampleWorld.h"


#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "CCCommon.h"

namespace standin {

namespace {

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

bool Number(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || v < -2147483647L || v > 2147483647L) return false;
    out = (int)v;
    return true;
}

// The data lines of a file: without comments and empty lines, with their line numbers.
bool DataLines(const std::string& path, std::vector<std::pair<int, std::vector<std::string>>>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        out.emplace_back(n, Cells(line));
    }
    return true;
}

}  // namespace

bool LoadSampleWorld(const std::string& dir, LoginWorld& world) {
    std::vector<std::pair<int, std::vector<std::string>>> accounts, roles;
    const std::string accountsPath = dir + "/accounts.txt", rolesPath = dir + "/roles.txt";
    if (!DataLines(accountsPath, accounts)) {
        cocos2d::CCLog("sample world: cannot read %s; the default world stays", accountsPath.c_str());
        return false;
    }
    std::map<std::string, LoginAccount> read;
    for (const auto& line : accounts) {
        const std::vector<std::string>& c = line.second;
        LoginAccount account;
        if (c.size() < 3 || c[0].empty() || !Number(c[2], account.userId) || account.userId <= 0) {
            cocos2d::CCLog("sample world: %s line %d is no account line; skipped", accountsPath.c_str(), line.first);
            continue;
        }
        account.password = c[1];
        if (!read.emplace(c[0], account).second)
            cocos2d::CCLog("sample world: %s line %d repeats account %s; skipped", accountsPath.c_str(), line.first,
                           c[0].c_str());
    }
    if (!DataLines(rolesPath, roles))
        cocos2d::CCLog("sample world: cannot read %s; the accounts have no characters", rolesPath.c_str());
    for (const auto& line : roles) {
        const std::vector<std::string>& c = line.second;
        LoginRole role;
        auto account = c.empty() ? read.end() : read.find(c[0]);
        if (c.size() < 6 || account == read.end() || !Number(c[1], role.id) || role.id <= 0 ||
            !Number(c[3], role.sex) || !Number(c[4], role.level) || !Number(c[5], role.job) ||
            !IsUtf8(c[2]) || c[2].empty()) {
            cocos2d::CCLog("sample world: %s line %d is no character of a known account; skipped", rolesPath.c_str(),
                           line.first);
            continue;
        }
        role.name = c[2];
        account->second.roles.push_back(role);
    }
    world.accounts.swap(read);
    return true;
}

bool IsUtf8(const std::string& text) {
    const unsigned char* p = (const unsigned char*)text.data();
    const unsigned char* end = p + text.size();
    while (p < end) {
        int more = 0;
        unsigned int cp = *p;
        if (cp < 0x80) more = 0;
        else if ((cp & 0xE0) == 0xC0) more = 1, cp &= 0x1F;
        else if ((cp & 0xF0) == 0xE0) more = 2, cp &= 0x0F;
        else if ((cp & 0xF8) == 0xF0) more = 3, cp &= 0x07;
        else return false;
        if (end - p < more + 1) return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not text.
        static const unsigned int kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[more] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        p += more + 1;
    }
    return true;
}

}  // namespace standin

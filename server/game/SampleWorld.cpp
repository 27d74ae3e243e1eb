#include "game/SampleWorld.h"

#include <iconv.h>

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

// The client keeps game texts in GBK.
bool ToGbk(const std::string& utf8, std::string& out) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == (iconv_t)-1) return false;
    std::string buffer(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = &buffer[0];
    size_t outLeft = buffer.size();
    const bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != (size_t)-1 && inLeft == 0;
    iconv_close(cd);
    if (!ok) return false;
    out.assign(buffer.data(), buffer.size() - outLeft);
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
            !ToGbk(c[2], role.name) || role.name.empty()) {
            cocos2d::CCLog("sample world: %s line %d is no character of a known account; skipped", rolesPath.c_str(),
                           line.first);
            continue;
        }
        account->second.roles.push_back(role);
    }
    world.accounts.swap(read);
    return true;
}

}  // namespace standin

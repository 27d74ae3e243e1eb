#include "LocalUserRecords.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "CCCommon.h"
#include "CCUserDefault.h"
#include "KeychainItemWrapper.h"

namespace {

UserRecordSources s_sources;

cocos2d::CCUserDefault* Store() {
    return cocos2d::CCUserDefault::sharedUserDefault();
}

void Write(const std::string& key, const std::string& value) {
    Store()->setStringForKey(key.c_str(), value);
    Store()->flush();
}

// The stored text; false when the key is absent.
bool ReadValue(const std::string& key, std::string& value) {
    // Two different defaults tell an absent key from a stored one.
    value = Store()->getStringForKey(key.c_str(), "\x01");
    if (value != "\x01" || Store()->getStringForKey(key.c_str(), "\x02") != "\x02") return true;
    value.clear();
    return false;
}

bool RoleId(int& id) {
    return s_sources.roleId && s_sources.roleId(id);
}

// A whole decimal integer; false for anything else.
bool ParseInt(const std::string& token, int& out) {
    if (token.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = strtol(token.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = (int)v;
    return true;
}

// The usual text-to-integer rule: a leading number, 0 when there is none.
int ToInt(const std::string& text) {
    return atoi(text.c_str());
}

std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string token;
    while (in >> token) out.push_back(token);
    return out;
}

const char* const kSystemPrefix = "UserSystemDefault_";
const char* const kShortBoxPrefix = "UserShortBoxDefault";
const char* const kServerKey = "UserLoginServer";
const char* const kSoundKey = "UserSound";
const char* const kChoseRoleKey = "UserChoseRole";
const char* const kLoadingResKey = "LoadingRes";
const char* const kVersionKey = "LastVersion";
const char* const kRoleNumKey = "ServerRoleNum";
const char* const kCallHeroPrefix = "PlayerDefaultCallHeroID";

// Saved order of the option fields after the protection triples.
const int kTailFields[] = {50, 51, 56, 57, 52, 53, 54, 55, 58};

int ReadSingle(const char* key) {
    std::string value;
    return ReadValue(key, value) ? ToInt(value) : 0;
}

}  // namespace

void SetUserRecordSources(const UserRecordSources& sources) {
    s_sources = sources;
}

// ---------------------------------------------------------------- settings

std::string CSysTemUserDefault::Key(int roleId) {
    return kSystemPrefix + std::to_string(roleId);
}

void CSysTemUserDefault::SaveToUserDefualt() {
    int role = 0;
    if (!RoleId(role) || !m_pOption || !m_pProtect) return;
    std::vector<int> values;
    values.reserve(kSavedValues);
    for (int i = 0; i <= 10; ++i) values.push_back(m_pOption[i]);
    values.push_back(m_pOption[10]);
    for (int i = 11; i <= 49; ++i) values.push_back(m_pOption[i]);
    for (int i = 0; i < kProtectValues; ++i) values.push_back(m_pProtect[i]);
    for (int field : kTailFields) values.push_back(m_pOption[field]);
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ' ';
        text += std::to_string(values[i]);
    }
    Write(Key(role), text);
}

void CSysTemUserDefault::ReadFromUserDefault() {
    int role = 0;
    if (!RoleId(role) || !m_pOption || !m_pProtect) return;
    std::string text;
    if (!ReadValue(Key(role), text) || text.empty()) return;
    const std::vector<std::string> tokens = Tokens(text);
    std::vector<int> values;
    for (const std::string& token : tokens) {
        int v = 0;
        if (!ParseInt(token, v)) break;
        values.push_back(v);
    }
    if ((int)values.size() < kSavedValues) {
        cocos2d::CCLog("settings record %s holds %zu numbers of %d; the settings stay as they are",
                       Key(role).c_str(), values.size(), kSavedValues);
        return;
    }
    size_t at = 0;
    for (int i = 0; i <= 10; ++i) m_pOption[i] = values[at++];
    m_pOption[10] = values[at++];  // the repeated field: the later one counts
    for (int i = 11; i <= 49; ++i) m_pOption[i] = values[at++];
    for (int i = 0; i < kProtectValues; ++i) m_pProtect[i] = values[at++];
    for (int field : kTailFields) m_pOption[field] = values[at++];
}

// ---------------------------------------------------------------- skill bar

void CShortBoxUserDefault::SaveToSkillMove() {
    int role = 0;
    if (!RoleId(role)) return;
    Write(kShortBoxPrefix + std::to_string(role), std::to_string(m_nLayout));
}

void CShortBoxUserDefault::ReadFromSkillMove() {
    int role = 0;
    if (!RoleId(role)) return;
    m_nLayout = ReadSingle((kShortBoxPrefix + std::to_string(role)).c_str());
}

// ---------------------------------------------------------------- account

const char* const CLoginInfor::kKey = "UserLoginInfor";

void CLoginInfor::SaveLoginInfor() {
    Write(kKey, m_strAccount);
    VarnelKeychainItemWrapper item(kKey);
    if (!item.setObject(m_strPassword, VarnelKeychainItemWrapper::kSecValueData))
        cocos2d::CCLog("the remembered password could not be stored");
}

void CLoginInfor::ReadFromLoginInfor() {
    std::string value;
    ReadValue(kKey, value);
    VarnelKeychainItemWrapper item(kKey);
    const std::vector<std::string> tokens = Tokens(value);
    if (tokens.size() >= 2) {
        // The older form held the password too: move it over, then drop it from the record.
        m_strAccount = tokens[0];
        m_strPassword = tokens[1];
        if (item.setObject(m_strPassword, VarnelKeychainItemWrapper::kSecValueData))
            Write(kKey, m_strAccount);
        else
            cocos2d::CCLog(
                "the remembered password could not be moved to the credential store; kept for now");
        return;
    }
    m_strAccount = tokens.empty() ? std::string() : tokens[0];
    m_strPassword = item.objectForKey(VarnelKeychainItemWrapper::kSecValueData);
}

// ---------------------------------------------------------------- recent servers

void CLoginServer::SaveLoginServer() {
    // Slots equal to the current server go; the older one moves up.
    std::vector<int> slots;
    for (int slot : {m_nPrevServer, m_nOlderServer})
        if (slot != m_nCurServer) slots.push_back(slot);
    slots.resize(2, 0);
    m_nPrevServer = slots[0];
    m_nOlderServer = slots[1];
    if (m_nNewServer > 0 && m_nNewServer != m_nCurServer && m_nNewServer != m_nPrevServer &&
        m_nNewServer != m_nOlderServer) {
        if (m_nPrevServer > 0) m_nOlderServer = m_nPrevServer;
        m_nPrevServer = m_nNewServer;
    }
    Write(kServerKey, std::to_string(m_nCurServer) + " " + std::to_string(m_nPrevServer) + " " +
                          std::to_string(m_nOlderServer) + " " + m_strText);
}

void CLoginServer::ReadFromLoginServer() {
    m_nCurServer = m_nPrevServer = m_nOlderServer = 0;
    m_strText.clear();
    std::string value;
    if (!ReadValue(kServerKey, value)) return;
    const std::vector<std::string> tokens = Tokens(value);
    int* slots[] = {&m_nCurServer, &m_nPrevServer, &m_nOlderServer};
    for (size_t i = 0; i < 3 && i < tokens.size(); ++i) *slots[i] = ToInt(tokens[i]);
    if (tokens.size() > 3) m_strText = tokens[3];
}

// ---------------------------------------------------------------- small values

void CSoundInfor::SaveCSoundInfor() {
    Write(kSoundKey, std::to_string(m_nSound[0]) + " " + std::to_string(m_nSound[1]));
}

void CSoundInfor::ReadFromCSoundInfor() {
    std::string value;
    if (!ReadValue(kSoundKey, value)) return;
    const std::vector<std::string> tokens = Tokens(value);
    for (size_t i = 0; i < 2; ++i) {
        int v = 1;
        if (i >= tokens.size() || !ParseInt(tokens[i], v)) v = 1;
        m_nSound[i] = v;
    }
}

void CChoseRoleInfor::SaveChoseRoleInfor() {
    Write(kChoseRoleKey, std::to_string(m_nChoseRole));
}

void CChoseRoleInfor::ReadFromChoseRoleInfor() {
    m_nChoseRole = ReadSingle(kChoseRoleKey);
}

void CLoadingResState::SaveLoadingResState() {
    Write(kLoadingResKey, std::to_string(m_nState));
}

void CLoadingResState::ReadFromLoadingResState() {
    m_nState = ReadSingle(kLoadingResKey);
}

void CLoginVersion::SaveLastVersion() {
    Write(kVersionKey, m_strVersion);
}

void CLoginVersion::ReadFromLoginVersion() {
    std::string value;
    m_strVersion = ReadValue(kVersionKey, value) ? value : std::string();
}

void CServerRoleNum::SaveServerRoleNum() {
    std::string text;
    for (int count : m_vRoleNum) text += std::to_string(count) + ",";
    Write(kRoleNumKey, text);
}

void CServerRoleNum::ReadServerRoleNum() {
    m_vRoleNum.clear();
    std::string value;
    if (!ReadValue(kRoleNumKey, value)) return;
    size_t start = 0;
    for (size_t comma = value.find(','); comma != std::string::npos; comma = value.find(',', start)) {
        m_vRoleNum.push_back(ToInt(value.substr(start, comma - start)));
        start = comma + 1;
    }
}

void CDefaultCallHero::SaveDefaultCallHeroID() {
    int role = 0;
    if (!RoleId(role)) return;
    Write(kCallHeroPrefix + std::to_string(role), std::to_string(m_nHeroID));
}

void CDefaultCallHero::ReadDefaultCallHeroID() {
    int role = 0;
    if (!RoleId(role)) return;
    m_nHeroID = ReadSingle((kCallHeroPrefix + std::to_string(role)).c_str());
    if (m_nHeroID <= 0) m_nHeroID = s_sources.firstHero ? s_sources.firstHero() : 0;
}

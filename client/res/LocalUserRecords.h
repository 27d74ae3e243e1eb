// The choices the client remembers between runs, one text value per fixed key in the engine's
// key/value user store (flushed after every write). Each class mirrors the values of the screen it
// serves: the screen fills them before a save and takes them after a read. The remembered
// password never enters the user store: it lives in the platform's credential store.
#pragma once

#include <string>
#include <vector>

// What the per-character records need of the game, given by the parts that own it.
struct UserRecordSources {
    // The own character's role id; false while there is no own character.
    bool (*roleId)(int& id) = nullptr;
    // The first hero of the hero list, 0 when the list is empty.
    int (*firstHero)() = nullptr;
};
void SetUserRecordSources(const UserRecordSources& sources);

// The settings screen's option record (59 fields) and its ten protection triples, per character.
class CSysTemUserDefault {
public:
    static const int kOptionFields = 59;
    static const int kProtectValues = 30;
    static const int kSavedValues = 90;

    int* m_pOption = nullptr;   // null until the settings screen has built its record
    int* m_pProtect = nullptr;  // 30 values

    void SaveToUserDefualt();
    void ReadFromUserDefault();
    static std::string Key(int roleId);
};

// The skill bar's layout value, per character.
class CShortBoxUserDefault {
public:
    int m_nLayout = 0;
    void SaveToSkillMove();
    void ReadFromSkillMove();
};

// The remembered account; its password goes to the credential store.
class CLoginInfor {
public:
    std::string m_strAccount;
    std::string m_strPassword;
    void SaveLoginInfor();
    // The older "account password" record is moved over once: password to the credential store,
    // the record rewritten with the account alone.
    void ReadFromLoginInfor();
    static const char* const kKey;
};

// The recent servers: the current one, the two before it and one text of the login screen.
class CLoginServer {
public:
    int m_nCurServer = 0;
    int m_nNewServer = 0;  // newly chosen, 0 when none
    int m_nPrevServer = 0;
    int m_nOlderServer = 0;
    std::string m_strText;
    void SaveLoginServer();
    void ReadFromLoginServer();
};

// The login screen's two sound switches (1 on, 0 off).
class CSoundInfor {
public:
    int m_nSound[2] = {1, 1};
    void SaveCSoundInfor();
    void ReadFromCSoundInfor();
};

class CChoseRoleInfor {
public:
    int m_nChoseRole = 0;
    void SaveChoseRoleInfor();
    void ReadFromChoseRoleInfor();
};

class CLoadingResState {
public:
    int m_nState = 0;
    void SaveLoadingResState();
    void ReadFromLoadingResState();
};

class CLoginVersion {
public:
    std::string m_strVersion;
    void SaveLastVersion();
    void ReadFromLoginVersion();
};

// Role counts per server, in list order.
class CServerRoleNum {
public:
    std::vector<int> m_vRoleNum;
    void SaveServerRoleNum();
    void ReadServerRoleNum();
};

// The default summoned hero, per character.
class CDefaultCallHero {
public:
    int m_nHeroID = 0;
    void SaveDefaultCallHeroID();
    void ReadDefaultCallHeroID();
};

// Object commands: the flat record that modules and the own input hand to a character, and the
// typed command objects the character queues and runs.
#pragma once

#include <map>

// One parameter slot. Pointers and ids are kept whole: a slot is as wide as a pointer.
union SCommandParam {
    int n;
    unsigned int u;
    float f;
    const void* p;
    long long ll;
};

struct SCommand_Object {
    unsigned short m_wID = 0;
    SCommandParam m_aParam[16];
    int m_nTrail = 0;

    SCommand_Object() { Clear(); }
    // Senders zero every parameter before filling the ones they use.
    void Clear() {
        for (SCommandParam& p : m_aParam) p.ll = 0;
    }
    void SetInt(int i, int v) { m_aParam[i].ll = 0, m_aParam[i].n = v; }
    void SetUInt(int i, unsigned int v) { m_aParam[i].ll = 0, m_aParam[i].u = v; }
    void SetFloat(int i, float v) { m_aParam[i].ll = 0, m_aParam[i].f = v; }
    void SetPtr(int i, const void* v) { m_aParam[i].ll = 0, m_aParam[i].p = v; }
    int GetInt(int i) const { return m_aParam[i].n; }
    unsigned int GetUInt(int i) const { return m_aParam[i].u; }
    float GetFloat(int i) const { return m_aParam[i].f; }
    const void* GetPtr(int i) const { return m_aParam[i].p; }
};

// One node of a path as the server and the path finder give it.
struct WORLD_POS {
    float m_fX = 0;
    float m_fZ = 0;
    bool m_bFlag = false;
    WORLD_POS() = default;
    WORLD_POS(float x, float y, bool flag = false) : m_fX(x), m_fZ(y), m_bFlag(flag) {}
};

struct CDamageItem {
    int m_nA = -1;
    int m_nB = 0;
    int m_nC = -1;
    bool m_bA = false;
    bool m_bB = false;
};
typedef std::map<int, CDamageItem> DamageMap;

// Command ids of the flat record.
enum {
    OC_DEATH = 4,
    OC_STOP_ACTION = 100,
    OC_STOP_MOVE = 101,
    OC_STOP_SIT = 104,
    OC_ACTION = 200,
    OC_MOVE = 201,
    OC_MAGIC_SEND = 202,
    OC_MAGIC_CHARGE = 203,
    OC_MAGIC_CHANNEL = 204,
    OC_ABILITY = 205,
    OC_MAGIC_TIME = 300,
    OC_ATTACK = 301,
    OC_SIT = 303,
};

// Command types of the objects.
enum {
    OBJECT_COMMAND_INVALID = -1,
    OBJECT_COMMAND_ACTION = 0,
    OBJECT_COMMAND_STOP_ACTION = 1,
    OBJECT_COMMAND_MOVE = 2,
    OBJECT_COMMAND_STOP_MOVE = 3,
    OBJECT_COMMAND_MAGIC_SEND = 4,
    OBJECT_COMMAND_MAGIC_CHARGE = 5,
    OBJECT_COMMAND_MAGIC_CHANNEL = 6,
    OBJECT_COMMAND_ABILITY = 7,
    OBJECT_COMMAND_ATTACK = 8,
    OBJECT_COMMAND_DEATH = 10,
    OBJECT_COMMAND_SIT = 11,
};

class CObjectCommand_StopLogic;

class CObjectCommand {
public:
    virtual ~CObjectCommand() {}
    // Puts the command into its empty state; called before deletion.
    virtual void CleanUp() = 0;
    int GetCommandType() const { return m_nCommandType; }

protected:
    int m_nCommandType = OBJECT_COMMAND_INVALID;
};

class CObjectCommand_Logic : public CObjectCommand {
public:
    // Applies a stop command to this logic command; false when it does not take that kind.
    virtual bool Modify(const CObjectCommand_StopLogic* stop) = 0;
    unsigned int GetStartTime() const { return m_uStartTime; }
    int GetLogicCount() const { return m_nLogicCount; }
    void SetLogicCount(int n) { m_nLogicCount = n; }

protected:
    unsigned int m_uStartTime = 0;
    int m_nLogicCount = -1;
};

class CObjectCommand_StopLogic : public CObjectCommand {
public:
    int GetLogicCount() const { return m_nLogicCount; }

protected:
    int m_nLogicCount = -1;
};

class CObjectCommand_Action : public CObjectCommand_Logic {
public:
    CObjectCommand_Action(unsigned int start, int logic, int action);
    void CleanUp() override;
    bool Modify(const CObjectCommand_StopLogic*) override { return true; }
    int GetActionID() const { return m_nActionID; }

private:
    int m_nActionID = -1;
};

class CObjectCommand_StopAction : public CObjectCommand_StopLogic {
public:
    CObjectCommand_StopAction(int logic, unsigned int end);
    void CleanUp() override;
    unsigned int GetEndTime() const { return m_uEndTime; }

private:
    unsigned int m_uEndTime = 0;
};

class CObjectCommand_Move : public CObjectCommand_Logic {
public:
    CObjectCommand_Move() { m_nCommandType = OBJECT_COMMAND_MOVE; }
    ~CObjectCommand_Move() override { delete[] m_paposNode; }
    int Init(unsigned int start, int logic, int nodeCount, const WORLD_POS* nodes, int a, int b);
    void CleanUp() override;
    bool Modify(const CObjectCommand_StopLogic* stop) override;
    int GetNodeCount() const { return m_nNodeCount; }
    const WORLD_POS* GetNodeList() const { return m_paposNode; }
    // The last node's point; (0, 0) without nodes.
    WORLD_POS GetLastPointEx() const;
    // Speed override in pixels per second (used when above 0) and the move type.
    int GetSpeed() const { return m_nA; }
    int GetMoveType() const { return m_nB; }
    // Where the walk last slowed down and when it last switched between run and walk.
    int m_nSlowTileX = 0, m_nSlowTileY = 0;
    long long m_nSwitchTime = 0;

private:
    int m_nNodeCount = 0;
    WORLD_POS* m_paposNode = nullptr;
    int m_nA = 0;
    int m_nB = 0;
};

class CObjectCommand_StopMove : public CObjectCommand_StopLogic {
public:
    CObjectCommand_StopMove(int logic, int endNode, float x, float y);
    void CleanUp() override;
    int GetEndNodeIndex() const { return m_nEndNodeIndex; }
    WORLD_POS GetEndPos() const { return WORLD_POS(m_fX, m_fY, m_bFlag); }

private:
    int m_nEndNodeIndex = -1;
    float m_fX = -1, m_fY = -1;
    bool m_bFlag = false;
};

class CObjectCommand_MagicSend : public CObjectCommand_Logic {
public:
    CObjectCommand_MagicSend(unsigned int start, int logic, int a, int b, float x, float y, float f);
    void CleanUp() override;
    bool Modify(const CObjectCommand_StopLogic*) override { return true; }
    int GetA() const { return m_nA; }
    int GetB() const { return m_nB; }

protected:
    int m_nA = -1, m_nB = -1;
    float m_fX = -1, m_fY = -1;
    bool m_bFlag = false;
    float m_fF = -1;
};

class CObjectCommand_MagicCharge : public CObjectCommand_MagicSend {
public:
    CObjectCommand_MagicCharge(unsigned int start, int logic, int a, int b, float x, float y, float f,
                               unsigned int total);
    void CleanUp() override;
    bool Modify(const CObjectCommand_StopLogic* stop) override;
    unsigned int GetTotalTime() const { return m_uTotalTime; }
    unsigned int GetEndTime() const { return m_uEndTime; }

private:
    unsigned int m_uTotalTime = 0;
    unsigned int m_uEndTime = 0;
};

class CObjectCommand_MagicChannel : public CObjectCommand_MagicSend {
public:
    CObjectCommand_MagicChannel(unsigned int start, int logic, int a, int b, float x, float y, float f,
                                unsigned int total);
    void CleanUp() override;
    bool Modify(const CObjectCommand_StopLogic* stop) override;
    unsigned int GetTotalTime() const { return m_uTotalTime; }
    unsigned int GetEndTime() const { return m_uEndTime; }

private:
    unsigned int m_uTotalTime = 0;
    unsigned int m_uEndTime = 0;
};

class CObjectCommand_Ability : public CObjectCommand_Logic {
public:
    CObjectCommand_Ability(unsigned int start, int logic, int a, int b, int c);
    void CleanUp() override;
    bool Modify(const CObjectCommand_StopLogic* stop) override;
    unsigned int GetEndTime() const { return m_uEndTime; }

private:
    int m_nA = -1, m_nB = -1, m_nC = -1;
    unsigned int m_uEndTime = 4294967295u;
};

class CObjectCommand_Attack : public CObjectCommand_Logic {
public:
    CObjectCommand_Attack() { m_nCommandType = OBJECT_COMMAND_ATTACK; }
    ~CObjectCommand_Attack() override;
    int Init(unsigned int start, int logic, int p2, int p3, int p4, int p5, int p6, const DamageMap* damage);
    void CleanUp() override;
    bool Modify(const CObjectCommand_StopLogic*) override { return true; }
    // p2: the target; p3: the skill; p4 to p6: the rest of the skill data; p4 is the break time.
    int GetTargetID() const { return m_nValue[0]; }
    int GetSkillID() const { return m_nValue[1]; }
    int GetValue(int i) const { return i >= 0 && i < 5 ? m_nValue[i] : -1; }
    DamageMap& GetDamageList() { return m_mapDamage; }

private:
    int m_nValue[5] = {-1, -1, -1, -1, -1};
    DamageMap m_mapDamage;
};

class CObjectCommand_Death : public CObjectCommand_Logic {
public:
    CObjectCommand_Death(unsigned int start, int logic, bool flag);
    void CleanUp() override;
    bool Modify(const CObjectCommand_StopLogic*) override { return true; }
    bool GetFlag() const { return m_bFlag; }

private:
    bool m_bFlag = false;
};

class CObjectCommand_Sit : public CObjectCommand_Logic {
public:
    CObjectCommand_Sit(unsigned int start, int logic);
    void CleanUp() override { m_nCommandType = OBJECT_COMMAND_INVALID; }
    bool Modify(const CObjectCommand_StopLogic*) override { return true; }
};

// A new command object owned by the caller; null for a null record or an unknown id.
CObjectCommand* NewObjectCommand(const SCommand_Object* cmd);
// CleanUp, then delete; null is ignored.
void DeleteObjectCommand(CObjectCommand* cmd);

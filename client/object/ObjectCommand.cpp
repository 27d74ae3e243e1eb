#include "ObjectCommand.h"

#include <cstdint>

#include "CCCommon.h"

CObjectCommand_Action::CObjectCommand_Action(unsigned int start, int logic, int action) : m_nActionID(action) {
    m_nCommandType = OBJECT_COMMAND_ACTION;
    m_uStartTime = start;
    m_nLogicCount = logic;
}

void CObjectCommand_Action::CleanUp() {
    m_uStartTime = (unsigned int)-1;
    m_nLogicCount = -1;
    m_nActionID = -1;
}

CObjectCommand_StopAction::CObjectCommand_StopAction(int logic, unsigned int end) : m_uEndTime(end) {
    m_nCommandType = OBJECT_COMMAND_STOP_ACTION;
    m_nLogicCount = logic;
}

void CObjectCommand_StopAction::CleanUp() {
    m_nLogicCount = -1;
    m_uEndTime = (unsigned int)-1;
}

int CObjectCommand_Move::Init(unsigned int start, int logic, int nodeCount, const WORLD_POS* nodes, int a, int b) {
    m_uStartTime = start;
    m_nLogicCount = logic;
    delete[] m_paposNode;
    m_paposNode = nullptr;
    m_nNodeCount = 0;
    // A count whose byte size does not fit in 32 bits, or a count without nodes, gives no path.
    if (nodeCount >= 1 && (std::uint64_t)nodeCount * sizeof(WORLD_POS) <= 0x7FFFFFFFu) {
        if (nodes) {
            m_paposNode = new WORLD_POS[nodeCount];
            for (int i = 0; i < nodeCount; ++i) m_paposNode[i] = nodes[i];
            m_nNodeCount = nodeCount;
        } else {
            cocos2d::CCLog("move command: %d nodes without a node list", nodeCount);
        }
    }
    m_nA = a;
    m_nB = b;
    m_nSlowTileX = m_nSlowTileY = 0;
    m_nSwitchTime = 0;
    m_nCommandType = OBJECT_COMMAND_MOVE;
    return 1;
}

void CObjectCommand_Move::CleanUp() {
    m_nNodeCount = 0;
    delete[] m_paposNode;
    m_paposNode = nullptr;
    m_uStartTime = (unsigned int)-1;
    m_nLogicCount = -1;
}

WORLD_POS CObjectCommand_Move::GetLastPointEx() const {
    if (m_nNodeCount < 1 || !m_paposNode) return WORLD_POS(0, 0);
    return WORLD_POS(m_paposNode[m_nNodeCount - 1].m_fX, m_paposNode[m_nNodeCount - 1].m_fZ);
}

bool CObjectCommand_Move::Modify(const CObjectCommand_StopLogic* stop) {
    if (!stop || stop->GetCommandType() != OBJECT_COMMAND_STOP_MOVE) return false;
    const CObjectCommand_StopMove* cut = static_cast<const CObjectCommand_StopMove*>(stop);
    const int index = cut->GetEndNodeIndex();
    if (index >= 0 && index < m_nNodeCount) {
        m_nNodeCount = index + 1;
        m_paposNode[index] = cut->GetEndPos();
    }
    return true;
}

CObjectCommand_StopMove::CObjectCommand_StopMove(int logic, int endNode, float x, float y)
    : m_nEndNodeIndex(endNode), m_fX(x), m_fY(y) {
    m_nCommandType = OBJECT_COMMAND_STOP_MOVE;
    m_nLogicCount = logic;
}

void CObjectCommand_StopMove::CleanUp() {
    m_nLogicCount = -1;
    m_nEndNodeIndex = -1;
    m_fX = m_fY = -1.0f;
    m_bFlag = false;
}

CObjectCommand_MagicSend::CObjectCommand_MagicSend(unsigned int start, int logic, int a, int b, float x, float y,
                                                   float f)
    : m_nA(a), m_nB(b), m_fX(x), m_fY(y), m_fF(f) {
    m_nCommandType = OBJECT_COMMAND_MAGIC_SEND;
    m_uStartTime = start;
    m_nLogicCount = logic;
}

void CObjectCommand_MagicSend::CleanUp() {
    m_uStartTime = (unsigned int)-1;
    m_nLogicCount = -1;
    m_nA = m_nB = -1;
    m_fX = m_fY = m_fF = -1.0f;
    m_bFlag = false;
}

CObjectCommand_MagicCharge::CObjectCommand_MagicCharge(unsigned int start, int logic, int a, int b, float x, float y,
                                                       float f, unsigned int total)
    : CObjectCommand_MagicSend(start, logic, a, b, x, y, f), m_uTotalTime(total), m_uEndTime(total) {
    m_nCommandType = OBJECT_COMMAND_MAGIC_CHARGE;
}

void CObjectCommand_MagicCharge::CleanUp() {
    CObjectCommand_MagicSend::CleanUp();
    m_uTotalTime = m_uEndTime = (unsigned int)-1;
}

bool CObjectCommand_MagicCharge::Modify(const CObjectCommand_StopLogic* stop) {
    if (!stop || stop->GetCommandType() != OBJECT_COMMAND_STOP_ACTION) return false;
    const unsigned int v = static_cast<const CObjectCommand_StopAction*>(stop)->GetEndTime();
    const unsigned int rest = m_uTotalTime > v ? m_uTotalTime - v : 0;
    if (rest < m_uEndTime) m_uEndTime = rest;
    return true;
}

CObjectCommand_MagicChannel::CObjectCommand_MagicChannel(unsigned int start, int logic, int a, int b, float x,
                                                         float y, float f, unsigned int total)
    : CObjectCommand_MagicSend(start, logic, a, b, x, y, f), m_uTotalTime(total), m_uEndTime(0) {
    m_nCommandType = OBJECT_COMMAND_MAGIC_CHANNEL;
}

void CObjectCommand_MagicChannel::CleanUp() {
    CObjectCommand_MagicSend::CleanUp();
    m_uTotalTime = m_uEndTime = (unsigned int)-1;
}

bool CObjectCommand_MagicChannel::Modify(const CObjectCommand_StopLogic* stop) {
    if (!stop || stop->GetCommandType() != OBJECT_COMMAND_STOP_ACTION) return false;
    const unsigned int v = static_cast<const CObjectCommand_StopAction*>(stop)->GetEndTime();
    if (v > m_uEndTime) m_uEndTime = v;
    return true;
}

CObjectCommand_Ability::CObjectCommand_Ability(unsigned int start, int logic, int a, int b, int c)
    : m_nA(a), m_nB(b), m_nC(c) {
    m_nCommandType = OBJECT_COMMAND_ABILITY;
    m_uStartTime = start;
    m_nLogicCount = logic;
}

void CObjectCommand_Ability::CleanUp() {
    m_uStartTime = (unsigned int)-1;
    m_nLogicCount = -1;
    m_nA = m_nB = m_nC = -1;
    m_uEndTime = (unsigned int)-1;
}

bool CObjectCommand_Ability::Modify(const CObjectCommand_StopLogic* stop) {
    if (!stop || stop->GetCommandType() != OBJECT_COMMAND_STOP_ACTION) return false;
    const unsigned int v = static_cast<const CObjectCommand_StopAction*>(stop)->GetEndTime();
    if (v < m_uEndTime) m_uEndTime = v;
    return true;
}

CObjectCommand_Attack::~CObjectCommand_Attack() { m_nValue[0] = -1; }

int CObjectCommand_Attack::Init(unsigned int start, int logic, int p2, int p3, int p4, int p5, int p6,
                                const DamageMap* damage) {
    m_nValue[0] = p2;
    m_nValue[1] = p3;
    m_nValue[2] = p4;
    m_nValue[3] = p5;
    m_nValue[4] = p6;
    m_mapDamage.clear();
    if (damage) m_mapDamage = *damage;
    m_nCommandType = OBJECT_COMMAND_ATTACK;
    m_uStartTime = start;
    m_nLogicCount = logic;
    return 1;
}

void CObjectCommand_Attack::CleanUp() {
    m_uStartTime = (unsigned int)-1;
    m_nLogicCount = -1;
    m_nValue[0] = -1;
}

CObjectCommand_Death::CObjectCommand_Death(unsigned int start, int logic, bool flag) : m_bFlag(flag) {
    m_nCommandType = OBJECT_COMMAND_DEATH;
    m_uStartTime = start;
    m_nLogicCount = logic;
}

void CObjectCommand_Death::CleanUp() {
    m_uStartTime = (unsigned int)-1;
    m_nLogicCount = -1;
}

CObjectCommand_Sit::CObjectCommand_Sit(unsigned int start, int logic) {
    m_nCommandType = OBJECT_COMMAND_SIT;
    m_uStartTime = start;
    m_nLogicCount = logic;
}

CObjectCommand* NewObjectCommand(const SCommand_Object* cmd) {
    if (!cmd) return nullptr;
    const unsigned int start = cmd->GetUInt(0);
    const int logic = cmd->GetInt(1);
    switch (cmd->m_wID) {
        case OC_DEATH:
            return new CObjectCommand_Death(start, logic, cmd->GetInt(2) != 0);
        case OC_STOP_ACTION:
            return new CObjectCommand_StopAction(cmd->GetInt(0), cmd->GetUInt(1));
        case OC_STOP_MOVE:
            return new CObjectCommand_StopMove(cmd->GetInt(0), cmd->GetInt(1), cmd->GetFloat(2), cmd->GetFloat(3));
        case OC_ACTION:
            return new CObjectCommand_Action(start, logic, -1);
        case OC_MOVE: {
            CObjectCommand_Move* move = new CObjectCommand_Move();
            move->Init(start, logic, cmd->GetInt(2), static_cast<const WORLD_POS*>(cmd->GetPtr(3)), cmd->GetInt(4),
                       cmd->GetInt(5));
            return move;
        }
        case OC_MAGIC_SEND:
            return new CObjectCommand_MagicSend(start, logic, cmd->GetInt(2), cmd->GetInt(3), cmd->GetFloat(4),
                                                cmd->GetFloat(5), cmd->GetFloat(6));
        case OC_MAGIC_CHARGE:
            return new CObjectCommand_MagicCharge(start, logic, cmd->GetInt(2), cmd->GetInt(3), cmd->GetFloat(4),
                                                  cmd->GetFloat(5), cmd->GetFloat(6), cmd->GetUInt(7));
        case OC_MAGIC_CHANNEL:
            return new CObjectCommand_MagicChannel(start, logic, cmd->GetInt(2), cmd->GetInt(3), cmd->GetFloat(4),
                                                   cmd->GetFloat(5), cmd->GetFloat(6), cmd->GetUInt(7));
        case OC_ABILITY:
            return new CObjectCommand_Ability(start, logic, cmd->GetInt(2), cmd->GetInt(3), cmd->GetInt(4));
        case OC_ATTACK: {
            CObjectCommand_Attack* attack = new CObjectCommand_Attack();
            attack->Init(start, logic, cmd->GetInt(2), cmd->GetInt(3), cmd->GetInt(4), cmd->GetInt(5), cmd->GetInt(6),
                         static_cast<const DamageMap*>(cmd->GetPtr(7)));
            return attack;
        }
        case OC_SIT:
            return new CObjectCommand_Sit(start, logic);
        default:
            return nullptr;
    }
}

void DeleteObjectCommand(CObjectCommand* cmd) {
    if (!cmd) return;
    cmd->CleanUp();
    delete cmd;
}

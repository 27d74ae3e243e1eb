#include "ObjectManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CCCommon.h"
#include "CCDirector.h"
#include "GameClock.h"
#include "Object.h"
#include "Object_Athletic.h"
#include "Object_ItemBox.h"
#include "Object_Map.h"
#include "Object_PlayerMySelf.h"
#include "Object_SpecialNPC.h"
#include "Object_TelePort.h"
#include "core/EventSystem.h"
#include "core/GamePro_Main.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"
#include "res/DataBaseSystem.h"

KL_IMPLEMENT_VIRTUAL(tObjectSystem, &tNode::m_classtNode)
KL_IMPLEMENT_DYNAMIC(CObjectManager, &tObjectSystem::m_classtObjectSystem)

CObjectManager* CObjectManager::s_pMe = nullptr;
std::vector<int> CObjectManager::s_vecPlayedSceneEffect;
long long CObjectManager::m_PlayTime = 0;
int g_nObjectClientID = 0;

namespace {

const long long kNoServerID = -1;
const long long kUnindexed = 4294967295LL;

void PushArgs(int id, const std::vector<std::string>& args) {
    if (CEventSystem* events = CGameProcedure::s_pEventSystem) events->PushEvent((GAME_EVENT_ID)id, args);
}

tNode* NewContainer(const char* name, tNode* parent) {
    tNode* node = new CObject();
    node->SetNodeName(name);
    if (parent) parent->AddChild(node);
    return node;
}

}  // namespace

CObjectManager::CObjectManager() {
    s_pMe = this;
    s_vecPlayedSceneEffect.clear();
    m_PlayTime = 0;
}

CObjectManager::~CObjectManager() {
    Release();
    if (m_pObjectRoot) {
        if (tNode* parent = m_pObjectRoot->GetParent()) parent->EraseChild(m_pObjectRoot);
        // The containers are empty by now; deleting the root frees them.
        delete m_pObjectRoot;
        m_pObjectRoot = nullptr;
    }
    if (s_pMe == this) s_pMe = nullptr;
}

void CObjectManager::Initial(void*) {
    s_pMe = this;
    if (m_pObjectRoot) return;
    tNode* scene = theKernel()->GetNode("scene");
    if (!scene) {
        scene = new tNode("scene");
        theKernel()->GetRoot()->AddChild(scene);
    }
    m_pObjectRoot = NewContainer("object", scene);
    m_pLogicalNode = NewContainer("logical", m_pObjectRoot);
    m_pOtherPlayerNode = NewContainer("otherplayer", m_pLogicalNode);
    m_pNpcNode = NewContainer("npc", m_pLogicalNode);
    m_pSurfaceNode = NewContainer("surface", m_pLogicalNode);
    m_pALogicalNode = NewContainer("alogical", m_pObjectRoot);
}

// ---------------------------------------------------------------- creation and lookup

CObject* CObjectManager::NewObject(const char* className, long long serverId, tObject*) {
    if (serverId != kNoServerID)
        if (CObject* known = FindServerObject(serverId)) return known;
    tClass* record = className ? theKernel()->OpenClass(className) : nullptr;
    if (!record) {
        cocos2d::CCLog("CObjectManager::NewObject: no class %s", className ? className : "(null)");
        return nullptr;
    }
    const int id = ++g_nObjectClientID;
    char name[16];
    std::snprintf(name, sizeof(name), "%d", id);
    tNode* node = record->CreateObject(name);
    CObject* object = dynamic_cast<CObject*>(node);
    if (!object) {
        delete node;
        return nullptr;
    }
    object->SetServerID(serverId);
    object->SetID(id);
    AttachObject(object);
    object->Enable(1);
    CGameProcedure::m_bWaitNeedFreshMinimap = true;
    return object;
}

CObject* CObjectManager::AddObject(CObject* object, long long serverId) {
    if (!object) return nullptr;
    object->SetID(++g_nObjectClientID);
    object->SetServerID(serverId);
    AttachObject(object);
    return object;
}

void CObjectManager::AttachObject(tObject* node) {
    CObject* object = dynamic_cast<CObject*>(node);
    if (!object) return;
    tNode* parent = m_pSurfaceNode;
    if (dynamic_cast<CObject_PlayerMySelf*>(object)) parent = m_pLogicalNode;
    else if (dynamic_cast<CObject_PlayerOther*>(object)) parent = m_pOtherPlayerNode;
    else if (dynamic_cast<CObject_PlayerNPC*>(object)) parent = m_pNpcNode;
    if (parent) parent->AddChild(object);
    m_mapClient[(long long)object->GetID()] = object;
    if (object->GetServerID() != kUnindexed) m_mapServer[object->GetServerID()] = object;
    if (object->GetClass() == &CObject_PlayerMySelf::m_classCObject_PlayerMySelf)
        m_pMySelf = static_cast<CObject_PlayerMySelf*>(object);
}

void CObjectManager::DetchObject(tObject* node) {
    CObject* object = dynamic_cast<CObject*>(node);
    if (!object) return;
    const long long id = object->GetID();
    const long long serverId = object->GetServerID();
    if (tNode* parent = object->GetParent()) parent->EraseChild(object);
    // Unindexed whether or not a node listed it: a freed object never stays findable.
    auto client = m_mapClient.find(id);
    if (client != m_mapClient.end() && client->second == object) m_mapClient.erase(client);
    if (serverId != kUnindexed) {
        auto server = m_mapServer.find(serverId);
        if (server != m_mapServer.end() && server->second == object) m_mapServer.erase(server);
    }
    if (m_pMainTarget == object) m_pMainTarget = nullptr;
    bool raised = false;
    for (auto it = m_mapCared.begin(); it != m_mapCared.end();) {
        if (it->second.id == (int)id) {
            if (!raised) {
                RaiseCared((int)id, "destroy", nullptr);
                raised = true;
            }
            it = m_mapCared.erase(it);
        } else {
            ++it;
        }
    }
    if ((CObject*)m_pMySelf == object) m_pMySelf = nullptr;
}

int CObjectManager::DestroyObject(tObject* node) {
    CGameProcedure::m_bWaitNeedFreshMinimap = true;
    CObject* object = dynamic_cast<CObject*>(node);
    if (!object) return 1;
    // Only objects this manager holds are freed here.
    auto it = m_mapClient.find((long long)object->GetID());
    if (it == m_mapClient.end() || it->second != object) return 1;
    DetchObject(object);
    if (CObject_PlayerOther* other = dynamic_cast<CObject_PlayerOther*>(object)) CObject_PlayerOther::RemovePlayerOther(other);
    if (m_nTickDepth > 0) m_vecPendingFree.push_back(object);
    else delete object;
    return 1;
}

CObject* CObjectManager::FindObject(long long clientId) {
    auto it = m_mapClient.find(clientId);
    return it == m_mapClient.end() ? nullptr : it->second;
}

CObject* CObjectManager::FindServerObject(long long serverId) {
    auto it = m_mapServer.find(serverId);
    return it == m_mapServer.end() ? nullptr : it->second;
}

int CObjectManager::SetObjectServerID(int clientId, long long serverId) {
    if (clientId == -1) return 1;
    CObject* object = FindObject(clientId);
    if (!object) return 1;
    const long long old = object->GetServerID();
    if (old != kNoServerID) {
        auto it = m_mapServer.find(old);
        if (it != m_mapServer.end() && it->second == object) m_mapServer.erase(it);
    }
    if (serverId != kNoServerID) m_mapServer[serverId] = object;
    object->SetServerID(serverId);
    return 1;
}

CObject_PlayerNPC* CObjectManager::FindObjectByName(const char* name) {
    if (!name || !*name || !GetHero()) return nullptr;
    for (auto& entry : m_mapServer) {
        CObject_PlayerNPC* npc = dynamic_cast<CObject_PlayerNPC*>(entry.second);
        if (npc && npc->GetCharName() == name) return npc;
    }
    return nullptr;
}

CObject_Character* CObjectManager::FindCharacterByName(std::string) {
    for (auto& entry : m_mapServer)
        if (CObject_Character* character = dynamic_cast<CObject_Character*>(entry.second)) return character;
    return nullptr;
}

// ---------------------------------------------------------------- the creators

CObject_PlayerOther* CObjectManager::NewPlayerOther(long long serverId) {
    return dynamic_cast<CObject_PlayerOther*>(NewObject("CObject_PlayerOther", serverId));
}

CObject_PlayerNPC* CObjectManager::NewPlayerNPC(long long serverId, int templateId, int tableId, int dir, int npcType,
                                                SENCELAYER layer, int hp) {
    CObject_PlayerNPC* npc = dynamic_cast<CObject_PlayerNPC*>(NewObject("CObject_PlayerNPC", serverId));
    if (!npc) return nullptr;
    if (tableId == CObject_PlayerNPC::kGirlTable) {
        npc->SetDirINT(dir);
        npc->SetTemplateID(templateId);
        npc->SetNpcType(npcType);
        npc->Initial(nullptr);
        return npc;
    }
    CDataBase* table = CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(tableId) : nullptr;
    const DBC::FIELD* row = table ? table->Search_Index_EQU(templateId) : nullptr;
    if (!row) {
        cocos2d::CCLog("NewPlayerNPC: no template %d in table %d", templateId, tableId);
        return nullptr;
    }
    npc->SetDirINT(dir);
    npc->SetTemplateID(templateId);
    npc->SetNpcType(npcType);
    if (table->GetFieldsNum() > 1 && table->GetDBCFile()->GetFieldType(1) == DBC::T_INT) npc->SetActorID(row[1].iValue);
    npc->m_nSceneLayer = layer;
    npc->SetHp(hp);
    npc->Initial(nullptr);
    npc->CreateRenderNPCName(cocos2d::ccc3(0, 255, 0));
    return npc;
}

CObject_ItemBox* CObjectManager::NewItemBox(long long serverId, int templateId) {
    CObject_ItemBox* box = dynamic_cast<CObject_ItemBox*>(NewObject("CObject_ItemBox", serverId));
    if (!box) return nullptr;
    box->SetItemTemplateID(templateId);
    box->Initial(nullptr);
    return box;
}

CObject_SpecialNPC* CObjectManager::NewSpecialOther(long long serverId, int modelId) {
    CObject_SpecialNPC* special = dynamic_cast<CObject_SpecialNPC*>(NewObject("CObject_SpecialNPC", serverId));
    if (!special) return nullptr;
    special->Initial(nullptr);
    special->SetModleID(modelId);
    return special;
}

CObject_Map* CObjectManager::NewMapObj(const char*) {
    return dynamic_cast<CObject_Map*>(NewObject("CObject_Map", kUnindexed));
}

CObject_TelePort* CObjectManager::NewTelePort(long long serverId, int actorId) {
    CObject_TelePort* port = dynamic_cast<CObject_TelePort*>(NewObject("CObject_TelePort", serverId));
    if (!port) return nullptr;
    port->SetActorID(actorId);
    port->Initial(nullptr);
    return port;
}

void CObjectManager::AddWillDeleteObj(long long serverId) { m_listWillDelete.push_back(serverId); }

// ---------------------------------------------------------------- the tick

void CObjectManager::TickNode(tNode* node) {
    // A snapshot: an object removed meanwhile is no longer indexed and is skipped.
    std::vector<tNode*> children(node->GetChildBuf().rbegin(), node->GetChildBuf().rend());
    for (tNode* child : children) {
        CObject* object = dynamic_cast<CObject*>(child);
        if (object && object->GetID() != -1) {
            if (FindObject(object->GetID()) != object) continue;
            object->Tick();
        } else if (object) {
            TickNode(child);
        } else {
            child->Tick();
        }
    }
}

void CObjectManager::FreePending() {
    std::vector<CObject*> pending;
    pending.swap(m_vecPendingFree);
    for (CObject* object : pending) delete object;
}

float CObjectManager::DistanceToMe(const CObject* object) const {
    if (!m_pMySelf || !object) return 0;
    const fVector3& a = ((const CObject*)m_pMySelf)->GetPosition();
    const fVector3& b = object->GetPosition();
    return QJU_GetDist(fVector2(a.x, a.y), fVector2(b.x, b.y));
}

void CObjectManager::RaiseCared(int id, const char* what, const char* value) {
    std::vector<std::string> args{std::to_string(id), what};
    if (value) args.push_back(value);
    PushArgs(GE_OBJECT_CARED_EVENT, args);
}

void CObjectManager::Tick() {
    if (m_pLogicalNode) {
        ++m_nTickDepth;
        TickNode(m_pLogicalNode);
        --m_nTickDepth;
        if (m_nTickDepth == 0) FreePending();
    }
    for (auto& entry : m_mapCared) {
        CObject* object = FindObject(entry.second.id);
        if (!object) continue;
        const float distance = DistanceToMe(object);
        if (std::fabs(distance - entry.second.fLastDistance) > 0.001f) {
            char text[32];
            std::snprintf(text, sizeof(text), "%.3f", distance);
            RaiseCared(entry.second.id, "distance", text);
        }
        entry.second.fLastDistance = distance;
    }
    for (auto it = m_listWillDelete.begin(); it != m_listWillDelete.end();) {
        CObject_PlayerNPC* npc = dynamic_cast<CObject_PlayerNPC*>(FindServerObject(*it));
        if (npc && !npc->IsDelete()) {
            ++it;
            continue;
        }
        const long long serverId = *it;
        it = m_listWillDelete.erase(it);
        if (CGameProcedure::s_pProcMain) CGameProcedure::s_pProcMain->LeaveOther(serverId);
        else if (CObject* object = FindServerObject(serverId)) DestroyObject(object);
    }
    const long long now = (long long)GetMSTime();
    if (now - m_PlayTime >= 10000) {
        if (!s_vecPlayedSceneEffect.empty()) s_vecPlayedSceneEffect.erase(s_vecPlayedSceneEffect.begin());
        m_PlayTime = now;
    }
}

// ---------------------------------------------------------------- targets and watches

void CObjectManager::SetMainTarget(int serverId, DESTROY_MAIN_TARGET_TYPE type) {
    CObject* found = serverId != -1 ? FindServerObject(serverId) : nullptr;
    if (found && found->CanbeSelect()) {
        if (found != m_pMainTarget && CGameProcedure::s_pEventSystem)
            CGameProcedure::s_pEventSystem->PushEvent(GE_MAINTARGET_CHANGED, serverId);
        return;
    }
    CEventSystem* events = CGameProcedure::s_pEventSystem;
    if (!m_pMainTarget) {
        m_bKeepTarget = false;
        m_nKeepTargetID = -1;
        if (events) events->PushEvent(GE_MAINTARGET_CHANGED, -1);
        return;
    }
    m_pMainTarget = nullptr;
    if (type != DMT_KEEP || found) {
        m_bKeepTarget = false;
        m_nKeepTargetID = -1;
        if (events) events->PushEvent(GE_MAINTARGET_CHANGED, -1);
    } else if (!m_bKeepTarget) {
        if (events) events->PushEvent(GE_MAINTARGET_CHANGED, -1);
    }
}

CObject* CObjectManager::GetMainTarget(unsigned int& keptId) {
    keptId = m_bKeepTarget ? (unsigned int)m_nKeepTargetID : (unsigned int)-1;
    return m_pMainTarget;
}

void CObjectManager::CareObject(int clientId, bool care, std::string key) {
    CObject* object = FindObject(clientId);
    if (!object) return;
    auto it = m_mapCared.find(key);
    if (it != m_mapCared.end()) {
        if (!care) m_mapCared.erase(it);
        else it->second.id = clientId;
        return;
    }
    if (!care) return;
    OBJECT_BECARED entry;
    entry.id = clientId;
    entry.fLastDistance = DistanceToMe(object);
    m_mapCared[key] = entry;
}

// ---------------------------------------------------------------- clearing

void CObjectManager::ReleaseMyself() {
    if (m_pMySelf) m_pMySelf->ReleaseRenderInterface();
}

void CObjectManager::ChangeSceneClear() {
    std::vector<CObject*> doomed;
    for (auto& entry : m_mapServer)
        if ((CObject*)m_pMySelf != entry.second) doomed.push_back(entry.second);
    for (CObject* object : doomed) DestroyObject(object);
    m_listWillDelete.clear();
}

void CObjectManager::ClearAllObject() {
    std::vector<CObject*> doomed;
    for (auto& entry : m_mapClient)
        if ((CObject*)m_pMySelf != entry.second) doomed.push_back(entry.second);
    for (CObject* object : doomed) {
        if (tNode* parent = object->GetParent()) parent->EraseChild(object);
        if (CObject_PlayerOther* other = dynamic_cast<CObject_PlayerOther*>(object)) CObject_PlayerOther::RemovePlayerOther(other);
        if (m_pMainTarget == object) m_pMainTarget = nullptr;
        object->Release();
    }
    m_mapClient.clear();
    m_mapServer.clear();
    // The own character stays indexed.
    if (m_pMySelf) {
        CObject* self = m_pMySelf;
        m_mapClient[(long long)self->GetID()] = self;
        if (self->GetServerID() != kUnindexed) m_mapServer[self->GetServerID()] = self;
    }
    for (CObject* object : doomed) {
        if (m_nTickDepth > 0) m_vecPendingFree.push_back(object);
        else delete object;
    }
}

void CObjectManager::Release() {
    ClearAllObject();
    if (m_pMySelf) {
        CObject* self = m_pMySelf;
        self->Release();
        DestroyObject(self);
    }
    m_pMySelf = nullptr;
    m_listWillDelete.clear();
    FreePending();
}

long long PlayTousleEffect(int effectId, CObject_PlayerNPC* owner, SENCELAYER layer, fVector3 pos, bool flag,
                           int count, float a, float b, float c) {
    CDataBase* table = CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(5056) : nullptr;
    const DBC::FIELD* row = table ? table->Search_Index_EQU(effectId) : nullptr;
    if (!owner || !row || !owner->GetSurfaceMgr()) return -1;
    auto text = [&](int column) -> const char* {
        if (column >= table->GetFieldsNum() || table->GetDBCFile()->GetFieldType(column) != DBC::T_STRING) return "";
        return row[column].pString ? row[column].pString : "";
    };
    auto number = [&](int column) -> int {
        if (column >= table->GetFieldsNum() || table->GetDBCFile()->GetFieldType(column) != DBC::T_INT) return 0;
        return row[column].iValue;
    };
    return owner->GetSurfaceMgr()->AddTousleEffect(text(2), "", text(3), "", number(4), number(5), count, layer, 1, -1,
                                                   false, nullptr, nullptr, pos, flag, number(1), a, b, c);
}

CObject_Emitter* PlaySceneEffect(int id, int duration, float x, float y) {
    std::vector<int>& played = CObjectManager::s_vecPlayedSceneEffect;
    // The list also stops a row that links to itself from playing again and again.
    if (std::find(played.begin(), played.end(), id) != played.end()) return nullptr;
    played.push_back(id);
    CObject_Emitter* emitter = CObject_Emitter::create(id);
    if (!emitter) return nullptr;
    CRenderSystem::AddSenceChild(SENCELAYER_TARGET, emitter);
    CDataBaseSystem* tables = CGameProcedure::s_pDataBaseSystem;
    if (CDataBase* table = tables ? tables->GetDataBase(1) : nullptr) {
        if (const DBC::FIELD* row = table->Search_Index_EQU(id)) {
            const cocos2d::CCSize screen = cocos2d::CCDirector::sharedDirector()->getWinSize();
            emitter->setPosition(cocos2d::CCPoint((float)((int)screen.width / 2), screen.height));
            for (int column = 4; column <= 6; ++column) {
                if (table->GetFieldsNum() <= column || table->GetDBCFile()->GetFieldType(column) != DBC::T_INT) break;
                if (row[column].iValue >= 1) PlaySceneEffect(row[column].iValue, duration, x, y);
            }
        } else {
            emitter->setPosition(cocos2d::CCPoint(x, y));
        }
    }
    CPlaySceneEffectPath* wait = new CPlaySceneEffectPath(emitter);
    wait->setParam(duration, 0, 0, 0);
    emitter->pushPath(wait);
    emitter->PlayEffect();
    return emitter;
}

#include "ObjectManager.h"

#include "CCCommon.h"
#include "Object.h"
#include "Object_PlayerMySelf.h"

KL_IMPLEMENT_VIRTUAL(tObjectSystem, &tNode::m_classtNode)
KL_IMPLEMENT_DYNAMIC(CObjectManager, &tObjectSystem::m_classtObjectSystem)

CObjectManager* CObjectManager::s_pMe = nullptr;

CObjectManager::CObjectManager() { s_pMe = this; }

CObjectManager::~CObjectManager() {
    Release();
    if (s_pMe == this) s_pMe = nullptr;
}

void CObjectManager::Initial(void*) { s_pMe = this; }

void CObjectManager::Release() {
    while (!m_mapObject.empty()) DestroyObject(m_mapObject.begin()->second);
    m_mapServerObject.clear();
    tObjectSystem::Release();
}

CObject* CObjectManager::NewObject(const char* className, long long serverId, tObject*) {
    tClass* record = className ? theKernel()->OpenClass(className) : nullptr;
    if (!record) {
        cocos2d::CCLog("CObjectManager::NewObject: no class %s", className ? className : "(null)");
        return nullptr;
    }
    tNode* node = record->CreateObject(className);
    CObject* object = dynamic_cast<CObject*>(node);
    if (!object) {
        delete node;
        return nullptr;
    }
    return AddObject(object, serverId);
}

CObject* CObjectManager::AddObject(CObject* object, long long serverId) {
    if (!object) return nullptr;
    object->SetID(m_nNextID++);
    object->SetServerID(serverId);
    m_mapObject[object->GetID()] = object;
    m_mapServerObject[serverId] = object->GetID();
    if (CObject_PlayerMySelf* self = dynamic_cast<CObject_PlayerMySelf*>(object)) {
        if (!m_pMySelf) m_pMySelf = self;
    }
    return object;
}

bool CObjectManager::DestroyObject(tObject* object) {
    CObject* target = dynamic_cast<CObject*>(object);
    if (!target) return false;
    auto it = m_mapObject.find(target->GetID());
    if (it == m_mapObject.end() || it->second != target) return false;
    m_mapObject.erase(it);
    auto server = m_mapServerObject.find(target->GetServerID());
    if (server != m_mapServerObject.end() && server->second == target->GetID()) m_mapServerObject.erase(server);
    if (target == m_pMySelf) m_pMySelf = nullptr;
    delete target;
    return true;
}

CObject* CObjectManager::FindObject(long long clientId) {
    auto it = m_mapObject.find((int)clientId);
    return it == m_mapObject.end() || (long long)(int)clientId != clientId ? nullptr : it->second;
}

CObject* CObjectManager::FindServerObject(long long serverId) {
    auto it = m_mapServerObject.find(serverId);
    return it == m_mapServerObject.end() ? nullptr : FindObject(it->second);
}

void CObjectManager::SetObjectServerID(int clientId, long long serverId) {
    CObject* object = FindObject(clientId);
    if (!object) return;
    auto old = m_mapServerObject.find(object->GetServerID());
    if (old != m_mapServerObject.end() && old->second == clientId) m_mapServerObject.erase(old);
    object->SetServerID(serverId);
    m_mapServerObject[serverId] = clientId;
}

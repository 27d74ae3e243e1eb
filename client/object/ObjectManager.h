// The object manager (node "objman"): every game object by client id and by server id, and the
// player's own character. Least version: creation, lookup and destruction; the object-model work
// completes it.
#pragma once

#include <map>

#include "core/Kernel.h"

class tObject;
class CObject;
class CObject_PlayerMySelf;

class tObjectSystem : public tNode {
    KL_DECLARE_DYNAMIC(tObjectSystem);
};

class CObjectManager : public tObjectSystem {
    KL_DECLARE_DYNAMIC(CObjectManager);

public:
    CObjectManager();
    ~CObjectManager() override;

    void Initial(void*) override;
    void Tick() override {}
    // Destroys every object.
    void Release() override;

    // A new object of the named kernel class under the server id (null for an unknown class);
    // a new own character becomes the one GetMySelf returns.
    CObject* NewObject(const char* className, long long serverId, tObject* parent = nullptr);
    // Files an object made elsewhere under a new client id and the server id (owned from now).
    CObject* AddObject(CObject* object, long long serverId);
    // Removes the object and frees it.
    bool DestroyObject(tObject* object);
    CObject* FindObject(long long clientId);
    CObject* FindServerObject(long long serverId);
    void SetObjectServerID(int clientId, long long serverId);
    CObject_PlayerMySelf* GetMySelf() const { return m_pMySelf; }
    size_t ObjectCount() const { return m_mapObject.size(); }

    static CObjectManager* s_pMe;

protected:
    std::map<int, CObject*> m_mapObject;        // owned
    std::map<long long, int> m_mapServerObject;  // server id -> client id
    CObject_PlayerMySelf* m_pMySelf = nullptr;
    int m_nNextID = 1;
};

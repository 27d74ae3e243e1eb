// The object manager (node "objman"): every game object by client id and by server id, the
// player's own character, deferred removal, watched objects and the main target.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/Kernel.h"
#include "core/RenderObject.h"

class tObject;
class CObject;
class CObject_Map;
class CObject_PlayerMySelf;
class CObject_PlayerOther;
class CObject_PlayerNPC;
class CObject_ItemBox;
class CObject_SpecialNPC;
class CObject_TelePort;
class CObject_Character;
struct fVector3;

class tObjectSystem : public tNode {
    KL_DECLARE_DYNAMIC(tObjectSystem);

public:
    enum DESTROY_MAIN_TARGET_TYPE { DMT_KEEP = 0, DMT_CLEAR = 1 };
};

// One watched object: its client id and the distance last reported.
struct OBJECT_BECARED {
    int id = -1;
    float fLastDistance = 0;
};

class CObjectManager : public tObjectSystem {
    KL_DECLARE_DYNAMIC(CObjectManager);

public:
    CObjectManager();
    ~CObjectManager() override;

    // Builds the node tree: "object" under "scene" with "logical" ("otherplayer", "npc",
    // "surface") and "alogical".
    void Initial(void*) override;
    void Tick() override;
    // Destroys every object, the own character too.
    void Release() override;

    // A new object of the named kernel class under the server id, or the object already known by
    // that id (-1: none). Null for an unknown class.
    virtual CObject* NewObject(const char* className, long long serverId, tObject* parent = nullptr);
    // Detaches and frees the object; while objects are being ticked the free waits for the end
    // of the tick, but every lookup misses at once. Always 1.
    virtual int DestroyObject(tObject* object);
    virtual CObject* FindObject(long long clientId);
    virtual CObject* FindServerObject(long long serverId);
    virtual CObject* GetMouseOverObject(int, int, fVector3&) { return nullptr; }
    virtual void SetMainTarget(int serverId, DESTROY_MAIN_TARGET_TYPE type);
    void SetMainTarget(int serverId, int type) { SetMainTarget(serverId, (DESTROY_MAIN_TARGET_TYPE)type); }
    virtual CObject* GetMainTarget() { return m_pMainTarget; }
    virtual void CareObject(int clientId, bool care, std::string key);
    virtual const char* ItemNameByTBIndex(unsigned int) { return nullptr; }
    virtual void ReleaseMyself();
    virtual void ClearAllObject();
    virtual void ChangeSceneClear();
    virtual CObject* GetMainTarget(unsigned int& keptId);
    virtual int SetObjectServerID(int clientId, long long serverId);
    virtual CObject_Character* FindCharacterByName(std::string name);
    virtual CObject_PlayerOther* NewPlayerOther(long long serverId);
    virtual CObject_PlayerNPC* NewPlayerNPC(long long serverId, int templateId, int tableId, int dir, int npcType,
                                            SENCELAYER layer, int hp);
    // templateId: the dropped item's template.
    virtual CObject_ItemBox* NewItemBox(long long serverId, int templateId);
    virtual CObject_SpecialNPC* NewSpecialOther(long long serverId, int modelId);
    virtual CObject_Map* NewMapObj(const char* name);
    virtual CObject_TelePort* NewTelePort(long long serverId, int actorId);

    void AttachObject(tObject* object);
    void DetchObject(tObject* object);
    CObject_PlayerNPC* FindObjectByName(const char* name);
    // Queues a removal; NPCs and monsters stay until their corpse may go.
    void AddWillDeleteObj(long long serverId);

    // Files an object made elsewhere under a new client id and the server id (owned from now).
    CObject* AddObject(CObject* object, long long serverId);
    CObject_PlayerMySelf* GetMySelf() const { return m_pMySelf; }
    size_t ObjectCount() const { return m_mapClient.size(); }
    size_t WillDeleteCount() const { return m_listWillDelete.size(); }
    size_t CaredCount() const { return m_mapCared.size(); }
    tNode* GetObjectRoot() const { return m_pObjectRoot; }
    tNode* GetLogicalNode() const { return m_pLogicalNode; }
    tNode* GetOtherPlayerNode() const { return m_pOtherPlayerNode; }
    tNode* GetNpcNode() const { return m_pNpcNode; }
    tNode* GetSurfaceNode() const { return m_pSurfaceNode; }

    static CObjectManager* s_pMe;
    // Scene effects played lately (an id plays once until trimmed) and the last trim.
    static std::vector<int> s_vecPlayedSceneEffect;
    static long long m_PlayTime;

protected:
    float DistanceToMe(const CObject* object) const;
    void TickNode(tNode* node);
    void FreePending();
    void RaiseCared(int id, const char* what, const char* value);

    bool m_bKeepTarget = false;
    int m_nKeepTargetID = -1;
    CObject_PlayerMySelf* m_pMySelf = nullptr;
    tNode* m_pObjectRoot = nullptr;
    tNode* m_pLogicalNode = nullptr;
    tNode* m_pOtherPlayerNode = nullptr;
    tNode* m_pNpcNode = nullptr;
    tNode* m_pSurfaceNode = nullptr;
    tNode* m_pALogicalNode = nullptr;
    std::map<long long, CObject*> m_mapClient;
    std::map<long long, CObject*> m_mapServer;
    std::list<long long> m_listWillDelete;
    CObject* m_pMainTarget = nullptr;
    std::map<std::string, OBJECT_BECARED> m_mapCared;
    int m_nTickDepth = 0;
    std::vector<CObject*> m_vecPendingFree;
};

// The client id counter: each new object takes the next value, the first object 1.
extern int g_nObjectClientID;

// A frame effect of table 5056 ("tousleeffect.txt") on the owner's surfaces: its key, or -1 when
// there is no owner, no table or no row.
long long PlayTousleEffect(int effectId, CObject_PlayerNPC* owner, SENCELAYER layer, fVector3 pos, bool flag,
                           int count, float a, float b, float c);

class CObject_Emitter;
// A particle effect of table 1 on scene layer 9 for `duration` seconds, with the effects linked
// in its row's columns 4-6. Null when the id played recently (until the manager's tick trims it
// from the played list) or no emitter could be made.
CObject_Emitter* PlaySceneEffect(int id, int duration, float x, float y);

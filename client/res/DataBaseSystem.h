// The data-table registry (node "dbc"): all 210 tables of the game by numeric id. 19 are opened
// on the main thread at the start-up resource step, the other 191 on a worker thread while the
// player signs in. A missing or unreadable file gives a registered table without rows.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "core/DBCFile.h"
#include "core/SystemInterfaces.h"

// One opened table.
class tDataBase {
public:
    virtual const DBC::FIELD* Search_Index_EQU(int key) const = 0;
    virtual const DBC::FIELD* Search_LineNum_EQU(int line) const = 0;
    virtual const DBC::FIELD* Search_First_Column_Equ(int column, const DBC::FIELD& value) const = 0;
    virtual DBC::DBCFile* GetDBCFile() = 0;
    virtual int GetID() const = 0;
    virtual int GetFieldsNum() const = 0;
    virtual int GetRecordsNum() const = 0;
    virtual ~tDataBase() {}
};

class CDataBase : public tDataBase {
public:
    explicit CDataBase(int id);
    // The row whose first column equals key, or null.
    const DBC::FIELD* Search_Index_EQU(int key) const override;
    // The row at that 0-based position in file order, or null outside the table.
    const DBC::FIELD* Search_LineNum_EQU(int line) const override;
    const DBC::FIELD* Search_First_Column_Equ(int column, const DBC::FIELD& value) const override;
    DBC::DBCFile* GetDBCFile() override { return &m_File; }
    int GetID() const override { return (int)m_File.GetID(); }
    int GetFieldsNum() const override { return m_File.GetFieldsNum(); }
    int GetRecordsNum() const override { return m_File.GetRecordsNum(); }
    ~CDataBase() override {}

    // Reads folder/file into table (sync: resolved with the main-thread lookup, else the
    // thread-safe one); whether the reader accepted it.
    static bool Util_OpenDBCFromTxt(const char* file, DBC::DBCFile* table, const char* folder, bool sync);

private:
    DBC::DBCFile m_File;
};

// One table of the registry: read from szFolder + "/" + szFileName.
struct DBLoadEntry {
    int nID;
    const char* szFileName;
    const char* szFolder;
    bool bAnsync;  // opened by the worker thread
};

class CDataBaseSystem : public tDataBaseSystem {
    KL_DECLARE_DYNAMIC(CDataBaseSystem);

public:
    CDataBaseSystem();
    ~CDataBaseSystem() override;
    void Initial(void*) override {}
    // Destroys every table.
    void Release() override;

    // Opens the main-thread tables (the start-up resource step).
    virtual void OpenAllDataSync();
    // Destroys every registered table and empties the registry.
    virtual void CloseAllDataBase();
    // The table of that id, or null (ids of 0 and below are never looked up).
    virtual CDataBase* GetDataBase(int id) const;
    // Empties and unregisters the worker-thread tables before a reload; the table objects stay
    // valid without rows, so a pointer kept somewhere yields nothing instead of dangling.
    virtual void ClearAllAnsync();
    // The same for one table.
    virtual void ClearTextInfo(int id);

    // Starts the worker that opens the other tables (detached).
    static void LoadDataAnsync();
    // Its body; the argument is unused.
    static void* OpenAllDataAnsync(void*);

    // The rows of a map-placement table by map number (first cell / 1000), in file order.
    typedef std::map<int, std::vector<const DBC::FIELD*>> MapRowIndex;
    // Copies, taken under the registry lock; filled by the worker after its tables.
    MapRowIndex GetMapNPCIndex() const;
    MapRowIndex GetMapTelePortIndex() const;
    MapRowIndex GetMapMonsterIndex() const;
    // Rows of one map, or an empty list.
    std::vector<const DBC::FIELD*> GetMapNPCRows(int mapId) const;
    std::vector<const DBC::FIELD*> GetMapTelePortRows(int mapId) const;
    std::vector<const DBC::FIELD*> GetMapMonsterRows(int mapId) const;

    static CDataBaseSystem* s_pMe;
    // Set (release order) once the worker has opened every table and built the indexes.
    static std::atomic<bool> m_bIsLoadDataOver;

    static const DBLoadEntry s_dbToSyncLoad[];
    static const int s_nSyncLoadCount;
    static const DBLoadEntry s_dbToLoad[];
    static const int s_nLoadCount;

    // Table ids of the map-placement tables.
    static const int kMapNPCTable = 5069;
    static const int kMapTelePortTable = 5070;
    static const int kMapMonsterTable = 5071;

protected:
    // Registers a table unless its id is taken (then the new one is destroyed); under the lock.
    void Insert(CDataBase* table);
    void BuildMapIndex(int tableId, MapRowIndex& index);

    std::map<int, CDataBase*> m_mapDataBaseBuf;  // owns the tables
    mutable std::recursive_mutex m_lock;         // every access to m_mapDataBaseBuf and the indexes
    MapRowIndex m_mapNPC, m_mapTelePort, m_mapMonster;
};

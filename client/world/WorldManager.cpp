#include "WorldManager.h"

#include <algorithm>

#include "CCCommon.h"

KL_IMPLEMENT_DYNAMIC(CWorldManager, &CWorldInterface::m_classCWorldInterface)

bool CWorldManager::bIsOverLoad = false;
int CWorldManager::m_nLxIndex = 0;
int CWorldManager::m_nLyIndex = 0;
int CWorldManager::m_nRxIndex = 0;
int CWorldManager::m_nRyIndex = 0;
int CWorldManager::m_nViewLeftX = 0;
int CWorldManager::m_nViewRightY = 0;
int CWorldManager::m_nCurMapWidthPix = 0;
int CWorldManager::m_nCurMapHeightPix = 0;
std::unordered_map<long long, MapTile> CWorldManager::s_mapTile;

// ---------------------------------------------------------------- MapTile

MapTile::~MapTile() { delete m_pObjs; }

TileObjs* MapTile::Objs() {
    if (!m_pObjs) m_pObjs = new TileObjs();
    return m_pObjs;
}

void MapTile::AddPlayer(int id) { Objs()->players.push_back(id); }
void MapTile::AddNPC(int id) { Objs()->npcs.push_back(id); }
void MapTile::AddItem(int id) { Objs()->items.push_back(id); }

void MapTile::Remove(std::vector<int> TileObjs::*list, int id) {
    if (!m_pObjs) return;
    std::vector<int>& ids = m_pObjs->*list;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (m_pObjs->players.empty() && m_pObjs->npcs.empty() && m_pObjs->items.empty()) {
        delete m_pObjs;
        m_pObjs = nullptr;
    }
}

void MapTile::RemovePlayer(int id) { Remove(&TileObjs::players, id); }
void MapTile::RemoveNPC(int id) { Remove(&TileObjs::npcs, id); }
void MapTile::RemoveItem(int id) { Remove(&TileObjs::items, id); }

// ---------------------------------------------------------------- CWorldManager

void CWorldManager::DistoryMap() {
    // The objects leave the tiles; the tile flags stay until a walk-block file replaces them.
    for (auto& entry : s_mapTile) {
        delete entry.second.m_pObjs;
        entry.second.m_pObjs = nullptr;
    }
}

void CWorldManager::ReleaseRes() {}

void CWorldManager::LoadMapWWM(const char* name) {
    m_strWWM = name ? name : "";
    cocos2d::CCLog("load walk blocks map/wwm/%s.tmx", m_strWWM.c_str());
}

void CWorldManager::LoadMapRes(const char* name) {
    m_strRes = name ? name : "";
    cocos2d::CCLog("load scene map/scene/%s.tmx", m_strRes.c_str());
}

MapTile* CWorldManager::GetMapTile(int x, int y) {
    if (x < 0 || y < 0 || x >= kMapWidthPix || y >= kMapHeightPix) return nullptr;
    return GetMapTileByTilePos(x / kTileWidth, y / kTileHeight);
}

MapTile* CWorldManager::GetMapTileByTilePos(int tx, int ty) {
    if (tx < 0 || ty < 0 || tx >= kMapWidthPix / kTileWidth || ty >= kMapHeightPix / kTileHeight) return nullptr;
    return &s_mapTile[((long long)tx << 32) | (unsigned int)ty];
}

void CWorldManager::GetMapTileRangeList(int x, int y, int range, std::vector<POINT>& out) {
    out.clear();
    if (!GetMapTile(x, y)) return;
    const int cx = x / kTileWidth, cy = y / kTileHeight;
    out.push_back(POINT{cx, cy});
    for (int dx = -range; dx <= range; ++dx)
        for (int dy = -range; dy <= range; ++dy) {
            if (dx == 0 && dy == 0) continue;
            if (!GetMapTileByTilePos(cx + dx, cy + dy)) continue;
            out.push_back(POINT{cx + dx, cy + dy});
        }
}

void CWorldManager::ClearTiles() { s_mapTile.clear(); }

POINT CWorldManager::GetMapTilePos(int x, int y) {
    POINT tile;
    tile.x = tile.y = -1;
    if (!GetMapTile(x, y)) return tile;
    tile.x = x / kTileWidth;
    tile.y = y / kTileHeight;
    return tile;
}

int ServerToClientSpeed(int msPerTile) {
    if (msPerTile <= 0) return 0;
    return (int)(1000.0f / (float)msPerTile * 36.0f);
}

int ClinetToServerSpeed(int pixelsPerSecond) {
    // No speed has no time per tile.
    if (pixelsPerSecond <= 0) return 0;
    return (int)(1000.0f / ((float)pixelsPerSecond / 36.0f));
}

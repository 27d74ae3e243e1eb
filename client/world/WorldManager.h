// The world (node "world"): the current map, its view window and its tiles with the objects
// standing on them. Least version: what the procedures, the render system and the objects use;
// the world-map work completes it (map images, walk blocks, scene definitions, path finding).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "WorldInterface.h"

struct POINT {
    int x = 0;
    int y = 0;
};

// The ids of the objects standing on one tile; a list that becomes empty is freed.
struct TileObjs {
    std::vector<int> players;
    std::vector<int> npcs;
    std::vector<int> items;
};

class MapTile {
public:
    MapTile() = default;
    ~MapTile();
    MapTile(const MapTile&) = delete;
    MapTile& operator=(const MapTile&) = delete;

    void AddPlayer(int id);
    void AddNPC(int id);
    void AddItem(int id);
    void RemovePlayer(int id);
    void RemoveNPC(int id);
    void RemoveItem(int id);

    // Flag value 2 marks a half-transparent tile.
    unsigned int m_nFlag = 0;
    TileObjs* m_pObjs = nullptr;

private:
    void Remove(std::vector<int> TileObjs::*list, int id);
    TileObjs* Objs();
};

// Server speeds are milliseconds per tile; the client walks in map pixels per second.
int ServerToClientSpeed(int msPerTile);
int ClinetToServerSpeed(int pixelsPerSecond);

class CWorldManager : public CWorldInterface {
    KL_DECLARE_DYNAMIC(CWorldManager);

public:
    void Initial(void*) override {}
    void Tick() override {}

    void SetMapID(int id) { m_nMapID = id; }
    int GetMapID() const { return m_nMapID; }
    // Destroys the current map's areas, tile objects and walk lines.
    void DistoryMap();
    // Frees what nothing uses any more.
    void ReleaseRes();
    // Loads "map/wwm/" + name + ".tmx" (walk blocks) and "map/scene/" + name + ".tmx" (the scene).
    void LoadMapWWM(const char* name);
    void LoadMapRes(const char* name);
    const std::string& LoadedWWM() const { return m_strWWM; }
    const std::string& LoadedRes() const { return m_strRes; }

    // The tile under a map pixel, or null outside the map area.
    static MapTile* GetMapTile(int x, int y);
    static MapTile* GetMapTileByTilePos(int tx, int ty);
    // Tile coordinates within range of a map point, the centre tile first; empty outside.
    static void GetMapTileRangeList(int x, int y, int range, std::vector<POINT>& out);
    // View (screen, y up) to map pixels (y down).
    static int ViewToMap_X(int x) { return x + m_nViewLeftX; }
    static int ViewToMap_Y(int y) { return m_nViewRightY - y; }
    // The centre pixel of a tile.
    static int TileToMap_X(int tx) { return tx * kTileWidth + kTileWidth / 2; }
    static int TileToMap_Y(int ty) { return ty * kTileHeight + kTileHeight / 2; }
    // The tile under a map pixel; (-1, -1) outside the map area.
    static POINT GetMapTilePos(int x, int y);
    // Forgets every tile (and the ids on them).
    static void ClearTiles();

    static bool bIsOverLoad;
    static int m_nLxIndex, m_nLyIndex, m_nRxIndex, m_nRyIndex;
    // The left and the bottom edge of the view in map pixels (map y grows downward).
    static int m_nViewLeftX;
    static int m_nViewRightY;
    static int m_nCurMapWidthPix;
    static int m_nCurMapHeightPix;

    static const int kTileWidth = 36;
    static const int kTileHeight = 24;
    static const int kMapWidthPix = 23400;
    static const int kMapHeightPix = 12000;

protected:
    int m_nMapID = -1;
    std::string m_strWWM;
    std::string m_strRes;
    static std::unordered_map<long long, MapTile> s_mapTile;
};

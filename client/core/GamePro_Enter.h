// The enter procedure: moves the player into a scene (a city or a copy), keeps the current scene
// id and kind for the rest of the client, loads the scene's map through the world on its own
// "LOADSCENE" event, and then hands over to the main procedure.
#pragma once

#include <string>

#include "GameProcedure.h"

class CJSON;
struct EVENT;

class CGamePro_Enter : public CGameProcedure {
public:
    enum { KIND_CITY = 0, KIND_COPY = 1 };
    enum { STATUS_READY = 0, STATUS_LOADED = 1 };
    static const int kSceneCityTable = 701;
    static const int kSceneCopyTable = 1006;
    static const int kLoadingState = 54;

    // Listens to "LOADSCENE".
    CGamePro_Enter();
    ~CGamePro_Enter() override {}

    void Init() override {}
    void Tick() override;
    void Render() override;
    // Back to "ready to load".
    void Release() override { m_nStatus = STATUS_READY; }
    virtual void MouseInput() {}

    // The server placed the own character in a city / a copy.
    void EnterCity(int sceneId);
    int EnterCopy(int sceneId, CJSON* info);
    // From the current copy back to its town.
    void LeaveCurrentCopy();

    // Loads the scene's map (the procedure's scene id; both arguments are ignored).
    void Scene_Load(int, const std::string&);
    // Completes the entry and switches to the main procedure.
    void EnterScene();

    static void LoadScene(const EVENT* event, long ownerValue);

    int GetSceneID() const { return m_nSceneID; }
    int GetSceneKind() const { return m_nSceneKind; }
    short GetSceneMusic() const { return m_nSceneMusic; }
    int GetStatus() const { return m_nStatus; }

    int m_nSceneID = 0;
    int m_nSceneKind = KIND_CITY;
    // Set by the main procedure on its first Init.
    bool m_bMainInit = false;
    int m_nStatus = STATUS_READY;
    short m_nSceneMusic = 1;
    // The scene the world-map screen shows.
    int m_nMapViewSceneID = 0;
};

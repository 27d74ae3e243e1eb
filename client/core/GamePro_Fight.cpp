#include "GamePro_Fight.h"

#include <cstdlib>

#include "EventSystem.h"
#include "object/ObjectManager.h"
#include "uimanager/UIObjectManager.h"

CGamePro_Fight::CGamePro_Fight() {
    if (s_pEventSystem) s_pEventSystem->RegisterEventHandle("ON_CHARACTER_DEAD", &CGamePro_Fight::CharacterDead, (long)this);
}

void CGamePro_Fight::Init() {
    if (UIManager()) UIManager()->ShowState(kCopyTalkState);
}

void CGamePro_Fight::CharacterDead(const EVENT* event, long ownerValue) {
    if (ownerValue == 0 || !event || event->vArg.empty()) return;
    const int id = atoi(event->vArg[0].c_str());
    if (CObjectManager::s_pMe) CObjectManager::s_pMe->FindObject(id);
}

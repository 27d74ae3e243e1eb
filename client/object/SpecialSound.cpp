#include "object/SpecialSound.h"

#include <string>

#include "core/DBCFile.h"
#include "core/GameProcedure.h"
#include "core/SoundEngine.h"
#include "res/DataBaseSystem.h"
#include "uimanager/UIObjectManager.h"

namespace {
const int kSpecialSoundTable = 5055;
const int kSilentClick = 1;
const int kLoadingForm = 54;
}  // namespace

int PlaySpecialSound(int id, bool loop) {
    if (id == kSilentClick) return 0;
    CSoundEngine* sound = CGameProcedure::s_pSoundEngine;
    if (!sound || !CGameProcedure::s_pDataBaseSystem) return 0;
    if (CUIObjectManager* ui = UIManager())
        if (ui->IsFormShow(kLoadingForm)) return 0;
    CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(kSpecialSoundTable);
    if (!table) return 0;
    const DBC::FIELD* row = table->Search_Index_EQU(id);
    const DBC::DBCFile* file = table->GetDBCFile();
    if (!row || !file || file->GetFieldType(1) != DBC::T_STRING || file->GetFieldType(2) != DBC::T_STRING) return 0;
    const char* folder = row[1].pString;
    const char* name = row[2].pString;
    if (!folder || !name || !*name) return 0;
    const std::string path = std::string(folder) + "/" + name;
    return (int)sound->PlayEffectSound(path.c_str(), loop, 0);
}

void StopSound(int handle) {
    if (handle <= 0 || !CGameProcedure::s_pSoundEngine) return;
    CGameProcedure::s_pSoundEngine->StopEffect(handle);
}

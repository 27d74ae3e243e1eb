#include "GameClock.h"

#include "core/GameProcedure.h"
#include "core/TimeSystem.h"

std::uint64_t GetMSTime() { return CGameProcedure::s_pTimeSystem ? tTimeSystem::millisecondNow() : 0; }

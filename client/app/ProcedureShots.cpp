#include "ProcedureShots.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "CCCommon.h"
#include "CCDirector.h"
#include "core/GamePro_CharCreate.h"
#include "core/GamePro_CharSel.h"
#include "core/GamePro_Enter.h"
#include "core/GamePro_Fight.h"
#include "core/GamePro_Login.h"
#include "core/GamePro_Main.h"
#include "core/GameProcedure.h"
#include "res/GamePro_Assets.h"
#include "res/GamePro_Start.h"

USING_NS_CC;

ProcedureShots::ProcedureShots(std::string folder, int settleFrames)
    : m_folder(std::move(folder)), m_settleFrames(settleFrames < 1 ? 1 : settleFrames) {
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (ec) CCLog("procedure screenshots: cannot make %s: %s", m_folder.c_str(), ec.message().c_str());
}

const char* ProcedureShots::Name(const CGameProcedure* proc) {
    if (!proc) return "none";
    if (proc == CGameProcedure::s_pProcAssets) return "assets";
    if (proc == CGameProcedure::s_pProcStart) return "start";
    if (proc == CGameProcedure::s_pProcLogIn) return "login";
    if (proc == CGameProcedure::s_pProcCharSel) return "charsel";
    if (proc == CGameProcedure::s_pProcCharCreate) return "charcreate";
    if (proc == CGameProcedure::s_pProcEnter) return "enter";
    if (proc == CGameProcedure::s_pProcMain) return "main";
    if (proc == CGameProcedure::s_pProcFight) return "fight";
    return "procedure";
}

void ProcedureShots::OnFrame() {
    const CGameProcedure* active = CGameProcedure::s_pProcActive;
    if (active != m_current) {
        m_current = active;
        m_frames = 0;
        m_taken = false;
        m_named = false;
    }
    if (!active || m_taken) return;
    ++m_frames;
    // A short procedure may be gone before it settles: an early picture is taken first and
    // replaced by the settled one when the procedure is still active then.
    if (m_frames != kEarlyFrame && m_frames < m_settleFrames) return;
    if (!m_named) {
        char name[64];
        std::snprintf(name, sizeof(name), "%02d-%s.png", (int)m_files.size() + 1, Name(active));
        m_files.push_back(m_folder + "/" + name);
        m_named = true;
    }
    CCDirector::sharedDirector()->saveScreenshotOfNextFrame(m_files.back());
    m_taken = m_frames >= m_settleFrames;
}

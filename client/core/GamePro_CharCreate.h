// The character-creation procedure. Constructed and released with the others but never made
// active: creation runs on the creation screen under the selection procedure.
#pragma once

#include <list>

#include "GameProcedure.h"

class tUserInterface;
namespace cocos2d {
class CCMotionStreak;
}

class CGamePro_CharCreate : public CGameProcedure {
public:
    void Init() override;
    void Tick() override;
    void Render() override;
    void Release() override;
    // Touches draw trails in the cursor layer; the base processing does not run.
    void ProcessInput() override;
    virtual void MouseInput() {}
    ~CGamePro_CharCreate() override {}

    cocos2d::CCMotionStreak* GetStreak() const { return m_pStreak; }

private:
    std::list<tUserInterface*> m_listUI;
    // Owned by the cursor layer.
    cocos2d::CCMotionStreak* m_pStreak = nullptr;
};

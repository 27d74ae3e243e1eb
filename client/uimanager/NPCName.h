// Texts and pictures over characters in the world scene: the name plate (an NPC's name, or a
// player's coloured name lines with VIP and circle tags, title pictures and a head title), the
// bobbing quest-state icon over an NPC and the guild name over a player. The owning character
// makes them, lays them out every frame at its scene position and deletes them. Main thread only.
#pragma once

#include "CCGeometry.h"
#include "ccTypes.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCSprite;
}  // namespace cocos2d
class CCLabelTTFStrokeEx;
class CObject;

class CNPCName {
public:
    enum { kLines = 6, kTitles = 5 };

    CNPCName() {}
    ~CNPCName();
    CNPCName(const CNPCName&) = delete;
    CNPCName& operator=(const CNPCName&) = delete;

    // An NPC's name (backslashes become "-"); a player owner gets its name lines instead.
    void CreateNPCName(const char* name, const char* = nullptr);
    // A player's name lines: backslash-ended parts, each optionally led by "{" and a colour index.
    void CreateNameEx(const char* text);
    void ShowActorName(std::string text, std::string colourDigits);
    void CreateTopTitles(int bits);
    void RemoveTopTitles();
    void CreateCircleInfo(int circle);
    void CreateVIPInfo(int vipLevel);
    void SetVIPColor(int vipLevel);
    void CreateHeadInfo(const char* title, bool asPicture, int = -1);
    // Lays the plate out over a character standing at (x, y), scene coordinates.
    void SetPosition(float x, float y);
    void SetNameColor(cocos2d::ccColor3B colour);
    void SetVisible(bool visible);
    void DeleteNPCName();

    CCLabelTTFStrokeEx* m_pNameLabel = nullptr;
    cocos2d::CCLabelTTF* m_pHeadTitle = nullptr;
    cocos2d::CCSprite* m_pHeadTitlePic = nullptr;
    cocos2d::CCSprite* m_pTopTitle[kTitles] = {};
    CCLabelTTFStrokeEx* m_pNameLine[kLines] = {};
    CCLabelTTFStrokeEx* m_pVipLabel = nullptr;
    CCLabelTTFStrokeEx* m_pCircleLabel = nullptr;
    CObject* m_pOwner = nullptr;

private:
    void LayoutAtOwner();
    void RemoveLinesTagsTitles();
};

class CNPCHeadTip {
public:
    CNPCHeadTip() {}
    ~CNPCHeadTip() {}
    CNPCHeadTip(const CNPCHeadTip&) = delete;
    CNPCHeadTip& operator=(const CNPCHeadTip&) = delete;

    // Quest state 1 to 3 over an NPC standing at (x, y); bobs between 70 and 90 above it.
    void CreateHeadTip(int state, float x, float y);
    void UpdateHeadState(int state);
    void DeleteHeadTip();

    int m_nState = 0;
    cocos2d::CCSprite* m_pSprite = nullptr;
    cocos2d::CCPoint m_ptPos;
};

class CFactionName {
public:
    CFactionName() {}
    ~CFactionName();
    CFactionName(const CFactionName&) = delete;
    CFactionName& operator=(const CFactionName&) = delete;

    // Made once; a later name leaves the label as it is.
    void CreateName(const char* guildName);
    void SetPosition(float x, float y);
    void SetNameColor(cocos2d::ccColor3B colour);
    void SetVisible(bool visible);
    void DeleteName();

    cocos2d::CCLabelTTF* m_pNameLabel = nullptr;
    CObject* m_pOwner = nullptr;
};

// Frame animation of a UI effect, the sprite it draws with, and the batch node control that
// keeps markers (sprites or labels) by 64-bit id.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CCSprite.h"
#include "Control.h"

namespace cocos2d {
class CCSpriteBatchNode;
class CCAnimation;
}  // namespace cocos2d

// Reports the change of its frame's trim offset to a CAnimate parent.
class CMySprite : public cocos2d::CCSprite {
public:
    ~CMySprite() override {}
    static CMySprite* create();
    void setDisplayFrame(cocos2d::CCSpriteFrame* frame) override;
    using cocos2d::CCSprite::setDisplayFrame;
};

class CAnimate : public CControl {
public:
    CAnimate() {}
    ~CAnimate() override;
    void Initial(void*) override {}
    void Release() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetSX(float s) override;
    void OnSetSY(float s) override;
    void OnSetAniPlay(bool play) override;
    bool IsAniPlay() override { return m_pSprite != nullptr; }
    // The effect comes from the definition only.
    void OnSetAniPath(std::string) override {}
    void OnSetAniPic(std::string) override {}
    void OnSetAniFrames(int) override {}
    void OnSetAniSpeed(int) override {}
    void OnSetAniPlayTimes(int) override {}
    void OnAction(void* action) override;
    void* OnGetSprite() override { return m_pSprite; }

    void ShowStaticFrame();
    // End of a counted play.
    void SetEvent();
    using CControl::SetEvent;
    // Moves the children that follow the animation by the change of the frame's offset.
    void AniOffset(cocos2d::CCPoint delta);

    int m_nStaticFrame = -1;
    std::string m_strPlist;
    std::string m_strPrefix;
    int m_nFrameCount = 0;
    int m_nFrameInterval = 0;
    int m_nPlayTimes = -1;
    CMySprite* m_pSprite = nullptr;

private:
    // Copies the effect and the play settings; false when the effect is missing.
    bool copy(CCtrlDef& def);
    void dropSprite();
};

class CBatchNode : public CControl {
public:
    CBatchNode() {}
    ~CBatchNode() override;
    void Initial(void*) override {}
    void Release() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetCX(float w) override;
    void OnSetCY(float h) override;
    void OnChangeNodePos(const CBNode& node) override;
    void OnRemoveBatchNode(const CBNode& node) override;
    void OnRemoveAllBatchNode() override;
    void OnAddBatchNode(const CBNode& node) override;
    void OnAddBatchText(const CBNode& node) override;

    cocos2d::CCSpriteBatchNode* m_pBatch = nullptr;
    std::map<long long, cocos2d::CCNode*> m_mapNode;
    std::string m_strPlist;
    std::string m_strPrefix;
    int m_nFrameCount = 0;
    int m_nFrameInterval = 0;
    bool m_bTextureMode = false;
    // Labels shown under an id that was already taken: kept only to be released.
    std::vector<cocos2d::CCNode*> m_shadowed;
};

// The frames "<prefix>_<n>.png" for n from 0 to count - 1, each shown interval milliseconds.
cocos2d::CCAnimation* UIEffectAnimation(const std::string& prefix, int count, int interval);

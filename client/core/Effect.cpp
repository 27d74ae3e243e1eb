#include "Effect.h"

#include <cstdio>
#include <cstring>

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCArray.h"
#include "CCCommon.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "Common.h"
#include "RenderSystem.h"
#include "RenderUtil.h"
#include "res/SpriteBatchProcess.h"

using namespace cocos2d;
using render_util::Format;

namespace {

const char* const kDir8[8] = {"up", "right_up", "right", "right_down", "down", "right_down", "right", "right_up"};
const char* const kDir16[16] = {"up",
                                "right_up",
                                "right",
                                "right_down",
                                "down",
                                "right_down",
                                "right",
                                "right_up",
                                "up_right_half",
                                "right_up_half",
                                "right_down_half",
                                "down_right_half",
                                "down_right_half",
                                "right_down_half",
                                "right_up_half",
                                "up_right_half"};

const char* const kNullNames = "CEffectFrame::PlayEffect invlaid failed NULL == szEffectName || NULL == szPicName";

}  // namespace

// ---------------------------------------------------------------- CEffect

const char* CEffect::GetEffectFaceActorName(int kind, int direction) {
    if (kind == 4) return direction >= 0 && direction < 8 ? kDir8[direction] : "down";
    if (kind == 3) return direction >= 0 && direction < 16 ? kDir16[direction] : "down";
    return "";
}

bool CEffect::GetEffectActorFlipX(int direction, int kind) {
    if (kind == 4) return direction >= 5 && direction <= 7;
    if (kind == 3) return direction >= 5 && direction <= 11;
    return false;
}

// ---------------------------------------------------------------- CEffectFrame

CEffectFrame::CEffectFrame() {}

CEffectFrame::~CEffectFrame() { StopEffect(); }

void CEffectFrame::StopEffect() {
    if (!m_pSprite) return;
    CCSprite* sprite = m_pSprite;
    m_pSprite = nullptr;
    sprite->unscheduleAllSelectors();
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(false);
    sprite->release();
}

void CEffectFrame::SetPosition(const fVector3& pos) {
    if (m_pSprite) m_pSprite->setPosition(CCPoint(pos.x, pos.y));
}

void CEffectFrame::SetAlpha(char& alpha) {
    if (m_pSprite) m_pSprite->setOpacity((GLubyte)alpha);
}

void CEffectFrame::StartSprite(CCSpriteBatchNode* batch, const std::string& plist, const std::string& prefix, int kind,
                               int direction, bool flipX, int frameCount, int delayMs, int repeat,
                               cocos2d::SEL_CallFuncND done, void* data, float anchorXPercent, float anchorYPercent,
                               float scale) {
    CCSprite* sprite = CCSprite::create();
    if (!sprite) {
        CCLog(" CCSprite::create( ) failed!");
        return;
    }
    // A second play on the same player leaves the first sprite where it is (holders never do it).
    if (m_pSprite) m_pSprite->release();
    m_pSprite = sprite;
    sprite->retain();
    batch->addChild(sprite);

    CCArray* frames = render_util::LoadFrames(plist, prefix, frameCount, false);
    CCAction* action = render_util::FrameAction(frames, delayMs, repeat, sprite, done, data);
    sprite->setAnchorPoint(CCPoint(anchorXPercent / 100.0f, anchorYPercent / 100.0f));
    sprite->setFlipX(flipX);
    sprite->setScale(scale);
    if (kind == 2) sprite->setRotation(GetRotationByDir(direction));
    if (action) sprite->runAction(action);
}

void CEffectFrame::PlayEffect(const char*, const char* directionName, const char* framesPath, const char* effectName,
                              int kind, int direction, bool flipX, int frameCount, int delayMs, int repeat,
                              cocos2d::SEL_CallFuncND done, void* data, float anchorXPercent, float anchorYPercent,
                              float, float, float, float, float scale, int batchTag, int loadArg) {
    if (!framesPath || !effectName) {
        CCLog("%s", kNullNames);
        return;
    }
    snprintf(m_szPath, sizeof(m_szPath), "%s", framesPath);
    std::string sheet = m_szPath;
    // ".plist" becomes ".png": the last five characters are replaced.
    sheet = sheet.size() >= 5 ? sheet.substr(0, sheet.size() - 5) + "png" : std::string("png");
    if (m_pSprite) {
        m_pSprite->unscheduleAllSelectors();
        m_pSprite->stopAllActions();
    }
    CCSpriteBatchNode* batch = SpriteBatchProcess()->GetBatchNodeWithFile(sheet, batchTag, nullptr, (long long)loadArg);
    if (!batch) return;
    CRenderSystem::RemoveSenceLayer(m_nLayerType, batch, false);
    if (!batch->getParent()) CRenderSystem::AddSenceChild(m_nLayerType, batch);
    StartSprite(batch, m_szPath, Format("%s_%s", effectName, directionName ? directionName : ""), kind, direction,
                flipX, frameCount, delayMs, repeat, done, data, anchorXPercent, anchorYPercent, scale);
}

void CEffectFrame::PlayTousleEffect(const char* folder, const char*, const char* name, int kind, int direction,
                                    bool flipX, int frameCount, int delayMs, int repeat, cocos2d::SEL_CallFuncND done,
                                    void* data, float anchorXPercent, float anchorYPercent, float, float, float, float,
                                    float scale, int batchTag) {
    if (!folder || !name) {
        CCLog("%s", kNullNames);
        return;
    }
    const std::string plist = Format("%s/%s.plist", folder, name);
    snprintf(m_szPath, sizeof(m_szPath), "%s/%s.png", folder, name);
    if (m_pSprite) {
        m_pSprite->unscheduleAllSelectors();
        m_pSprite->stopAllActions();
    }
    CCSpriteBatchNode* batch = SpriteBatchProcess()->GetBatchNodeWithFile(m_szPath, batchTag, nullptr, 0);
    if (!batch) return;
    if (!batch->getParent()) CRenderSystem::AddSenceChild(m_nLayerType, batch);
    StartSprite(batch, plist, std::string(name) + "_", kind, direction, flipX, frameCount, delayMs, repeat, done, data,
                anchorXPercent, anchorYPercent, scale);
}

void CEffectFrame::EffectToMove(cocos2d::CCPoint target, float duration, cocos2d::SEL_CallFuncND done, void* data) {
    if (!m_pSprite || !(duration > 0)) return;
    CCMoveTo* move = CCMoveTo::create(duration, target);
    if (!move) return;
    if (done)
        m_pSprite->runAction(CCSequence::createWithTwoActions(move, CCCallFuncND::create(m_pSprite, done, data)));
    else
        m_pSprite->runAction(move);
}

// ---------------------------------------------------------------- holders

void EndEffect(CEffectFrame*& slot) {
    if (!slot) return;
    CEffectFrame* effect = slot;
    slot = nullptr;
    effect->StopEffect();
    effect->release();
}

CEffectFrame* PlayTousleOn(CEffectFrame*& slot, const char* folder, const char* name, int kind, int direction,
                           SENCELAYER layer, bool flipX, int frameCount, int delayMs, int repeat,
                           cocos2d::SEL_CallFuncND done, void* data, float scale, int batchTag, float anchorXPercent,
                           float anchorYPercent) {
    EndEffect(slot);
    slot = new CEffectFrame();
    slot->SetLayerType(layer);
    slot->PlayTousleEffect(folder, nullptr, name, kind, direction, flipX, frameCount, delayMs, repeat, done, data,
                           anchorXPercent, anchorYPercent, 1.0f, 1.0f, 0, 0, scale, batchTag);
    slot->setBlendAdditive(false);
    return slot;
}

CRFObj_Dummy::CRFObj_Dummy() {}

CRFObj_Dummy::~CRFObj_Dummy() { EndEffect(m_pEffect); }

CEffectFrame* CRFObj_Dummy::NewEffect(SENCELAYER layer) {
    Detach_Effect();
    m_pEffect = new CEffectFrame();
    m_pEffect->SetLayerType(layer);
    return m_pEffect;
}

void CRFObj_Dummy::Detach_Effect() { EndEffect(m_pEffect); }

void CRFObj_Dummy::SetPosition(const fVector3& pos) {
    if (m_pEffect) m_pEffect->SetPosition(pos);
}

void CRFObj_Dummy::EffectToMove(cocos2d::CCPoint target, float duration, cocos2d::SEL_CallFuncND done, void* data) {
    if (m_pEffect) m_pEffect->EffectToMove(target, duration, done, data);
}

void CRFObj_Dummy::Attach_Effect_New(int direction, SENCELAYER layer, int effectId, int repeat,
                                     cocos2d::SEL_CallFuncND done, void* data, float scale, int loadArg) {
    Detach_Effect();
    m_pEffect = new CEffectFrame();
    const DBC::FIELD* row = render_util::TableRow(kEffectTable, effectId, 12, {4, 5});
    if (!row) return;
    m_pEffect->SetLayerType(layer);
    const int kind = row[1].iValue;
    m_pEffect->PlayEffect(nullptr, CEffect::GetEffectFaceActorName(kind, direction), row[4].pString, row[5].pString,
                          kind, direction, CEffect::GetEffectActorFlipX(direction, kind), row[6].iValue,
                          row[7].iValue, repeat, done, data, (float)row[8].iValue, (float)row[9].iValue,
                          (float)row[10].iValue, (float)row[11].iValue, 0, 0, scale, row[3].iValue, loadArg);
    m_pEffect->setBlendAdditive(false);
}

void CRFObj_Dummy::Attach_SpecialEffect(int direction, SENCELAYER layer, int specialId, int repeat,
                                        cocos2d::SEL_CallFuncND done, void* data, bool halfAlpha, float scale) {
    Detach_Effect();
    m_pEffect = new CEffectFrame();
    const DBC::FIELD* row = render_util::TableRow(kSpecialEffectTable, specialId, 10, {2, 3});
    if (!row) return;
    m_pEffect->SetLayerType(layer);
    m_pEffect->PlayEffect(nullptr, "", row[2].pString, row[3].pString, 1, direction, false, row[4].iValue,
                          row[5].iValue, repeat, done, data, (float)row[6].iValue, (float)row[7].iValue,
                          (float)row[8].iValue, (float)row[9].iValue, 0, 0, scale, row[1].iValue, 0);
    if (halfAlpha && m_pEffect->GetSprite()) m_pEffect->GetSprite()->setOpacity(127);
    m_pEffect->setBlendAdditive(false);
}

void CRFObj_Dummy::Attach_Effect_Tousle(const char* folder, const char*, const char* name, const char*, int kind,
                                        int direction, SENCELAYER layer, bool flipX, int frameCount, int delayMs,
                                        int repeat, cocos2d::SEL_CallFuncND done, void* data, float scale,
                                        int batchTag, float anchorXPercent, float anchorYPercent) {
    Detach_Effect();
    PlayTousleOn(m_pEffect, folder, name, kind, direction, layer, flipX, frameCount, delayMs, repeat, done, data,
                 scale, batchTag, anchorXPercent, anchorYPercent);
}

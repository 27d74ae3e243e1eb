#include "NPCName.h"

#include <cstdlib>

#include "CCActionInterval.h"
#include "CCLabelTTF.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "ClientNotice.h"
#include "HeadDisplayOptions.h"
#include "UIObjectManager.h"
#include "core/Common.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"
#include "object/Object_NameHelpers.h"
#include "object/Object_PlayerMySelf.h"
#include "res/DataBaseSystem.h"
#include "res/SpriteBatchProcess.h"
#include "ui/CCLabelTTFStroke.h"

namespace {

const char* const kFont = "Helvetica-Bold";
const float kFontSize = 16;
const cocos2d::ccColor3B kWhite = {255, 255, 255};
const cocos2d::ccColor3B kRed = {255, 0, 0};
const cocos2d::ccColor3B kYellow = {255, 255, 0};
const cocos2d::ccColor3B kOrange = {255, 127, 0};
const cocos2d::ccColor3B kBlue = {0, 0, 255};
const cocos2d::ccColor3B kGreen = {0, 255, 0};
const cocos2d::ccColor3B kTopVip = {242, 0, 193};

// A batch-drawn label of the plate (kept: retained until dropped); its batch node on layer 7.
CCLabelTTFStrokeEx* MakeLabel(const std::string& text, const cocos2d::ccColor3B& colour) {
    CCLabelTTFStrokeEx* label = CCLabelTTFStrokeEx::createWithBatchNode(
        text.c_str(), kFont, kFontSize, colour, cocos2d::CCSize(0, 0), 1, cocos2d::ccc3(0, 0, 0),
        cocos2d::kCCTextAlignmentCenter, cocos2d::kCCVerticalTextAlignmentCenter);
    if (!label) return nullptr;
    label->retain();
    label->setAnchorPoint(cocos2d::CCPoint(0.5f, 0));
    if (cocos2d::CCSpriteBatchNode* batch = label->getBatchNode())
        if (!batch->getParent()) CRenderSystem::AddSenceChild(SENCELAYER_BEYOND, batch);
    return label;
}

// A sprite on the shared batch node of a picture file, kept; the batch goes to the layer.
cocos2d::CCSprite* MakePicture(const std::string& file, int keepSeconds, SENCELAYER layer) {
    if (file.empty()) return nullptr;
    cocos2d::CCSpriteBatchNode* batch = SpriteBatchProcess()->GetBatchNodeWithFile(file, keepSeconds, nullptr, 0);
    if (!batch || !batch->getTexture()) return nullptr;
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithTexture(batch->getTexture());
    if (!sprite) return nullptr;
    sprite->retain();
    sprite->setAnchorPoint(cocos2d::CCPoint(0.5f, 0));
    batch->addChild(sprite);
    if (!batch->getParent()) CRenderSystem::AddSenceChild(layer, batch);
    return sprite;
}

// Takes a kept node out of the scene and lets it go.
template <class T>
void Drop(T*& node) {
    if (!node) return;
    if (node->getParent()) node->removeFromParentAndCleanup(true);
    node->release();
    node = nullptr;
}

bool IsPlayerKind(CObject* owner) { return dynamic_cast<CObject_PlayerOther*>(owner) != nullptr; }

int NpcTypeOf(CObject* owner) {
    CObject_Character* character = dynamic_cast<CObject_Character*>(owner);
    return character ? character->GetNpcType() : 1;
}

// The name colour of an NPC or monster by its template.
cocos2d::ccColor3B TemplateColour(CObject_Character* owner) {
    const int type = owner->GetNpcType();
    if (type == 2 || type == 14) return kWhite;
    const int id = owner->GetTemplateID();
    int table = -1;
    if (id >= 0 && id <= 10000000)
        table = 205;
    else if (id >= 10000001 && id <= 60000000)
        table = 201;
    else if (id >= 80000001 && id <= 90000000)
        table = 1008;
    if (table < 0) return kRed;
    CDataBase* db = CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(table) : nullptr;
    if (!db) return kWhite;
    const DBC::FIELD* row = db->Search_Index_EQU(id);
    if (!row) return kRed;
    const bool numeric = db->GetFieldsNum() > 5 && db->GetDBCFile()->GetFieldType(5) == DBC::T_INT;
    return numeric && row[5].iValue == 2 ? kWhite : kRed;
}

float Width(cocos2d::CCNode* node) { return node->getContentSize().width; }

}  // namespace

// ---- CNPCName ----

CNPCName::~CNPCName() {
    RemoveLinesTagsTitles();
    Drop(m_pNameLabel);
    Drop(m_pHeadTitle);
    Drop(m_pHeadTitlePic);
}

void CNPCName::RemoveLinesTagsTitles() {
    for (CCLabelTTFStrokeEx*& line : m_pNameLine) Drop(line);
    Drop(m_pVipLabel);
    Drop(m_pCircleLabel);
    RemoveTopTitles();
}

void CNPCName::LayoutAtOwner() {
    if (!m_pOwner) return;
    const fVector3 at = m_pOwner->GetOpenGLPosition();
    SetPosition(at.x, at.y);
}

void CNPCName::CreateNPCName(const char* name, const char*) {
    if (!name || !m_pOwner) return;
    CObject_Character* owner = dynamic_cast<CObject_Character*>(m_pOwner);
    if (owner && owner->GetNpcType() == 0) {
        if (CObject_PlayerNPC* player = dynamic_cast<CObject_PlayerNPC*>(owner))
            CreateNameEx(player->GetCharName().c_str());
        return;
    }
    std::string text = name;
    for (char& c : text)
        if (c == '\\') c = '-';
    if (text.empty()) text = " ";
    if (m_pNameLabel) {
        m_pNameLabel->setString(text.c_str());
    } else {
        m_pNameLabel = MakeLabel(text, kWhite);
        if (m_pNameLabel && owner) m_pNameLabel->setColor(TemplateColour(owner));
    }
    LayoutAtOwner();
}

void CNPCName::CreateNameEx(const char* text) {
    if (!text) return;
    for (CCLabelTTFStrokeEx* line : m_pNameLine)
        if (line) line->setVisible(false);
    int maxLines = 4;
    CObject_PlayerMySelf* hero = GetHero();
    if (hero && m_pOwner && hero->GetTargetID() == m_pOwner->GetID()) maxLines = 6;
    auto shown = [this] {
        int n = 0;
        for (CCLabelTTFStrokeEx* line : m_pNameLine) n += line && line->isVisible() ? 1 : 0;
        return n;
    };

    std::string line, colour;
    int colourLeft = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (c == '{') {
            colour.clear();
            colourLeft = 3;
        } else if (c == '\\') {
            if (!line.empty() && shown() < maxLines) {
                // The index is replaced by the colour it gives; a following line without its own
                // index looks that colour up again.
                colour = colour.empty() ? std::string("255255255") : getColor(colour);
                ShowActorName(line, colour);
            }
            line.clear();
        } else if (colourLeft > 0) {
            colour += c;
            --colourLeft;
        } else {
            line += c;
        }
    }
    if (!line.empty() && shown() < maxLines) ShowActorName(line, "255255255");
    LayoutAtOwner();
}

void CNPCName::ShowActorName(std::string text, std::string colourDigits) {
    if (text.empty()) return;
    const cocos2d::ccColor3B colour = colorToccc3_Ex(std::atoi(colourDigits.c_str()));
    for (int i = 0; i < kLines; ++i) {
        CCLabelTTFStrokeEx*& line = m_pNameLine[i];
        if (line && line->isVisible()) continue;
        if (line) {
            line->setVisible(true);
            line->setString(text.c_str());
            if (!m_pOwner || !IsPlayerKind(m_pOwner) || i == 0) line->setColor(colour);
        } else {
            line = MakeLabel(text, colour);
        }
        return;
    }
}

void CNPCName::CreateTopTitles(int bits) {
    if (!IsPlayerKind(m_pOwner)) return;
    // The own character's title buffs follow the buff screen, which is not built yet.
    RemoveTopTitles();
    int slot = 0;
    for (int n = 0; n < 32 && slot < kTitles; ++n)
        if ((unsigned)bits & (1u << n)) m_pTopTitle[slot++] = MakePicture(GetUIPic(8000 + n), 30, SENCELAYER_BEYOND);
    LayoutAtOwner();
}

void CNPCName::RemoveTopTitles() {
    for (cocos2d::CCSprite*& title : m_pTopTitle) Drop(title);
}

void CNPCName::CreateCircleInfo(int circle) {
    Drop(m_pCircleLabel);
    const std::string text =
        circle < 1 ? std::string() : GBKToUtf8("\xA1\xBE") + std::to_string(circle) + GBKToUtf8("\xD7\xAA\xA1\xBF");
    m_pCircleLabel = MakeLabel(text, kWhite);
    if (m_pCircleLabel) m_pCircleLabel->setColor(kGreen);
}

void CNPCName::CreateVIPInfo(int vipLevel) {
    Drop(m_pVipLabel);
    const std::string text = vipLevel >= 1 && vipLevel <= 16
                                 ? GBKToUtf8("\xA1\xBEVIP") + std::to_string(vipLevel) + GBKToUtf8("\xA1\xBF")
                                 : std::string();
    m_pVipLabel = MakeLabel(text, kWhite);
    SetVIPColor(vipLevel);
}

void CNPCName::SetVIPColor(int vipLevel) {
    if (!m_pVipLabel) return;
    if (vipLevel >= 1 && vipLevel <= 6)
        m_pVipLabel->setColor(kGreen);
    else if (vipLevel >= 7 && vipLevel <= 11)
        m_pVipLabel->setColor(kYellow);
    else if (vipLevel >= 12 && vipLevel <= 16)
        m_pVipLabel->setColor(kTopVip);
}

void CNPCName::CreateHeadInfo(const char* title, bool asPicture, int) {
    if (asPicture) {
        if (!title) return;
        if (m_pHeadTitle) m_pHeadTitle->setVisible(false);
        cocos2d::CCSprite* picture = MakePicture(std::string("ArtRes/TitlePic/") + title + ".png", -1, SENCELAYER_ENTITY);
        Drop(m_pHeadTitlePic);
        m_pHeadTitlePic = picture;
        if (m_pHeadTitlePic) Drop(m_pHeadTitle);
        LayoutAtOwner();
        return;
    }
    if (!title) {
        Drop(m_pHeadTitle);
        Drop(m_pHeadTitlePic);
        return;
    }
    Drop(m_pHeadTitlePic);
    const std::string text = GBKToUtf8(std::string("<") + title + ">");
    if (m_pHeadTitle) {
        m_pHeadTitle->setString(text.c_str());
        m_pHeadTitle->setVisible(true);
        m_pHeadTitle->setColor(kOrange);
    } else if ((m_pHeadTitle = cocos2d::CCLabelTTF::create(text.c_str(), kFont, kFontSize))) {
        m_pHeadTitle->retain();
        m_pHeadTitle->setColor(kOrange);
        m_pHeadTitle->setHorizontalAlignment(cocos2d::kCCTextAlignmentCenter);
        CRenderSystem::AddSenceChild(SENCELAYER_ENTITY, m_pHeadTitle);
    }
    LayoutAtOwner();
}

void CNPCName::SetPosition(float x, float y) {
    if (!m_pOwner) return;
    const float X = (float)(int)x, Y = (float)(int)y;
    if (NpcTypeOf(m_pOwner) != 0) {
        if (m_pNameLabel) m_pNameLabel->setPosition(cocos2d::CCPoint(X, Y + 15));
        if (m_pHeadTitle) m_pHeadTitle->setPosition(cocos2d::CCPoint(X, Y + 35));
        return;
    }
    if (m_pNameLabel) m_pNameLabel->setPosition(cocos2d::CCPoint(X, Y + 18));
    float lineY = Y + 10;
    for (CCLabelTTFStrokeEx* line : m_pNameLine)
        if (line && line->isVisible()) {
            line->setPosition(cocos2d::CCPoint(X, lineY));
            lineY += 16;
        }
    CCLabelTTFStrokeEx* first = m_pNameLine[0] && m_pNameLine[0]->isVisible() ? m_pNameLine[0] : nullptr;
    const bool vipText = m_pVipLabel && m_pVipLabel->getString()[0];
    if (m_pVipLabel && m_pVipLabel->isVisible()) {
        // Tag on the left, name on the right.
        m_pVipLabel->setPosition(cocos2d::CCPoint(X - Width(m_pVipLabel) / 2, Y + 20));
        if (vipText && first) first->setPosition(cocos2d::CCPoint(X + Width(first) / 2, Y + 10));
    }
    if (m_pCircleLabel && m_pCircleLabel->isVisible() && m_pCircleLabel->getString()[0] && first) {
        if (vipText) {
            // VIP, name and circle in one row.
            first->setPosition(cocos2d::CCPoint(X, Y + 10));
            m_pVipLabel->setPosition(cocos2d::CCPoint(X - Width(first) / 2 - Width(m_pVipLabel) / 2, Y + 20));
            m_pCircleLabel->setPosition(cocos2d::CCPoint(X + Width(first) / 2 + Width(m_pCircleLabel) / 2, Y + 20));
        } else {
            first->setPosition(cocos2d::CCPoint(X - Width(first) / 2, Y + 10));
            m_pCircleLabel->setPosition(cocos2d::CCPoint(X + Width(m_pCircleLabel) / 2, Y + 20));
        }
    }
    CObject_PlayerMySelf* hero = GetHero();
    CObject_PlayerNPC* owner = dynamic_cast<CObject_PlayerNPC*>(m_pOwner);
    const bool mine = hero && (m_pOwner == hero || m_pOwner->GetServerID() == hero->GetServerID() ||
                               (owner && owner->GetOwnerID() == hero->GetServerID()));
    CObject_Character* character = dynamic_cast<CObject_Character*>(m_pOwner);
    if (!mine && !(character && g_IsPersonMonster(character->GetTemplateID()))) {
        const bool show = HeadDisplayOptions().showRoleName != 0;
        for (CCLabelTTFStrokeEx* line : m_pNameLine)
            if (line) line->setVisible(show);
        if (m_pVipLabel) m_pVipLabel->setVisible(show);
        if (m_pCircleLabel) m_pCircleLabel->setVisible(show);
    }
    float titleY = Y + 95;
    for (cocos2d::CCSprite* title : m_pTopTitle)
        if (title && title->isVisible()) {
            title->setPosition(cocos2d::CCPoint(X, titleY));
            titleY += 23;
        }
    const bool hideTitles = HeadDisplayOptions().hideTitle != 0;
    for (cocos2d::CCSprite* title : m_pTopTitle)
        if (title) title->setVisible(!hideTitles);
}

void CNPCName::SetNameColor(cocos2d::ccColor3B colour) {
    if (m_pNameLabel) m_pNameLabel->setColor(colour);
}

void CNPCName::SetVisible(bool visible) {
    if (m_pHeadTitle) m_pHeadTitle->setVisible(visible);
    if (m_pNameLabel) m_pNameLabel->setVisible(visible);
    for (CCLabelTTFStrokeEx* line : m_pNameLine)
        if (line) line->setVisible(visible);
}

void CNPCName::DeleteNPCName() {
    RemoveLinesTagsTitles();
    Drop(m_pNameLabel);
    Drop(m_pHeadTitle);
    Drop(m_pHeadTitlePic);
    m_pOwner = nullptr;
}

// ---- CNPCHeadTip ----

void CNPCHeadTip::CreateHeadTip(int state, float x, float y) {
    m_nState = state;
    if (m_pSprite) return;
    m_pSprite = MakePicture(GetUIPic(10000 + state), 30, SENCELAYER_ENTITY);
    if (!m_pSprite) return;
    m_ptPos = cocos2d::CCPoint(x, y);
    m_pSprite->setPosition(cocos2d::CCPoint(x, y + 70));
    m_pSprite->runAction(cocos2d::CCRepeatForever::create(cocos2d::CCSequence::createWithTwoActions(
        cocos2d::CCMoveTo::create(0.8f, cocos2d::CCPoint(x, y + 90)),
        cocos2d::CCMoveTo::create(0.8f, cocos2d::CCPoint(x, y + 70)))));
}

void CNPCHeadTip::UpdateHeadState(int state) {
    if (state < 1 || state > 3 || state == m_nState) return;
    DeleteHeadTip();
    CreateHeadTip(state, m_ptPos.x, m_ptPos.y);
}

void CNPCHeadTip::DeleteHeadTip() {
    if (!m_pSprite) return;
    m_pSprite->stopAllActions();
    Drop(m_pSprite);
}

// ---- CFactionName ----

CFactionName::~CFactionName() { DeleteName(); }

void CFactionName::CreateName(const char* guildName) {
    if (!guildName || m_pNameLabel) return;
    m_pNameLabel = cocos2d::CCLabelTTF::create(guildName, kFont, kFontSize);
    if (!m_pNameLabel) return;
    m_pNameLabel->retain();
    m_pNameLabel->setHorizontalAlignment(cocos2d::kCCTextAlignmentCenter);
    m_pNameLabel->setColor(kBlue);
    m_pNameLabel->setAnchorPoint(cocos2d::CCPoint(0.5f, 0));
    CRenderSystem::AddSenceChild(SENCELAYER_ENTITY, m_pNameLabel);
    if (m_pOwner) {
        const fVector3 at = m_pOwner->GetOpenGLPosition();
        SetPosition(at.x, at.y);
    }
}

void CFactionName::SetPosition(float x, float y) {
    if (!m_pNameLabel) return;
    m_pNameLabel->setPosition(cocos2d::CCPoint(x, y + 92));
    m_pNameLabel->setVisible(HeadDisplayOptions().hideTitle == 0);
}

void CFactionName::SetNameColor(cocos2d::ccColor3B colour) {
    if (m_pNameLabel) m_pNameLabel->setColor(colour);
}

void CFactionName::SetVisible(bool visible) {
    if (m_pNameLabel) m_pNameLabel->setVisible(visible);
}

void CFactionName::DeleteName() { Drop(m_pNameLabel); }

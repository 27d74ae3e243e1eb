// Text labels built on the engine's TrueType label: one drawn with an outline, and one whose
// texture and batch node are shared by every label showing the same text in the same font.
#pragma once

#include <map>
#include <string>

#include "CCLabelTTF.h"

namespace cocos2d {
class CCSpriteBatchNode;
}

// Outlined text: a child sprite shows the text over its outline in the stroke colour.
class CCLabelTTFStroke : public cocos2d::CCLabelTTF {
public:
    CCLabelTTFStroke();
    ~CCLabelTTFStroke() override;

    static CCLabelTTFStroke* create(const char* text, const char* fontName, float fontSize,
                                    const cocos2d::ccColor3B& color, const cocos2d::CCSize& dimensions,
                                    float strokeSize, const cocos2d::ccColor3B& strokeColor,
                                    cocos2d::CCTextAlignment hAlign, cocos2d::CCVerticalTextAlignment vAlign);
    bool initWithStrokeString(const char* text, const char* fontName, float fontSize,
                              const cocos2d::ccColor3B& color, const cocos2d::CCSize& dimensions,
                              float strokeSize, const cocos2d::ccColor3B& strokeColor,
                              cocos2d::CCTextAlignment hAlign, cocos2d::CCVerticalTextAlignment vAlign);

    void setString(const char* text) override;
    // A new colour re-renders the outline; the current colour does nothing.
    void setFontColor(const cocos2d::ccColor3B& color);
    // Renders the outlined image again; false when it cannot be made (the plain text shows).
    bool updateStroke();

    float getStrokeSize() const { return m_StrokeSize; }
    const cocos2d::ccColor3B& getStrokeColor() const { return m_StrokeColor; }
    cocos2d::CCSprite* getStrokeSprite() const { return m_StrokeSprite; }
    // Outline renders made so far (for checks that a change did or did not render).
    int getStrokeRenderCount() const { return m_nRenders; }

protected:
    float m_StrokeSize = 1;
    cocos2d::ccColor3B m_StrokeColor = {0, 0, 0};
    cocos2d::CCSprite* m_StrokeSprite = nullptr;
    int m_nRenders = 0;
};

// Plain text through shared batch nodes: labels of the same text, font and size share one
// texture and one batch node; their colours differ freely.
class CCLabelTTFStrokeEx : public cocos2d::CCLabelTTF {
public:
    CCLabelTTFStrokeEx();
    ~CCLabelTTFStrokeEx() override;

    // The stroke arguments are kept but not drawn.
    static CCLabelTTFStrokeEx* createWithBatchNode(const char* text, const char* fontName, float fontSize,
                                                   const cocos2d::ccColor3B& color,
                                                   const cocos2d::CCSize& dimensions, float strokeSize,
                                                   const cocos2d::ccColor3B& strokeColor,
                                                   cocos2d::CCTextAlignment hAlign,
                                                   cocos2d::CCVerticalTextAlignment vAlign);
    bool initWithStrokeStringBatchNode(const char* text, const char* fontName, float fontSize,
                                       const cocos2d::ccColor3B& color, const cocos2d::CCSize& dimensions,
                                       float strokeSize, const cocos2d::ccColor3B& strokeColor,
                                       cocos2d::CCTextAlignment hAlign,
                                       cocos2d::CCVerticalTextAlignment vAlign);

    void setString(const char* text) override;
    void setHorizontalAlignment(cocos2d::CCTextAlignment alignment);
    void setVerticalAlignment(cocos2d::CCVerticalTextAlignment alignment);
    // Tints the shared texture; nothing is rendered.
    void setFontColor(const cocos2d::ccColor3B& color);
    // Joins the batch node of the current text, making it when it is new.
    bool updateTextureEx();

    // The key under which the label's texture is shared.
    std::string batchKey() const;

protected:
    float m_StrokeSize = 1;
    cocos2d::ccColor3B m_StrokeColor = {0, 0, 0};
    void* m_pReserved = nullptr;
};

// The shared batch nodes of CCLabelTTFStrokeEx, one per key, kept for the whole run.
class CStringBatchNodeMgr {
public:
    ~CStringBatchNodeMgr();
    cocos2d::CCSpriteBatchNode* GetBatchNodeByString(std::string key);
    // 0 for an empty key, a null node or a key already listed; 1 when listed (the node is retained).
    int AddBatchNodeByString(std::string key, cocos2d::CCSpriteBatchNode* node);
    size_t Count() const { return m_mapBatchNode.size(); }

private:
    std::map<std::string, cocos2d::CCSpriteBatchNode*> m_mapBatchNode;
};

CStringBatchNodeMgr* StringBatchNodeMgr();

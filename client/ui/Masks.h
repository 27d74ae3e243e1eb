// Touch area (a mask with a hole touches go through), stencil (controls lifted above a mask) and
// clipper (children shown outside what its stencils draw).
#pragma once

#include <string>
#include <vector>

#include "Control.h"

namespace cocos2d {
class CCClippingNode;
class CCRenderTexture;
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d

class CRectTouch : public CControl {
public:
    CRectTouch() {}
    ~CRectTouch() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void Initial(void*) override {}
    void Release() override {}
    // A touch that began in the hole goes on to the controls beneath.
    bool IsSwallow() override { return !m_bInside; }
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetTouchArea(CRect rect) override;
    CRect OnGetTouchArea() override { return m_rcTouch; }
    void OnSetStencil(std::string path) override;
    // Shows or hides the mask only: a hidden mask still swallows touches outside its hole.
    void OnSetVisibled(bool visible) override;

    CRect m_rcTouch;
    cocos2d::CCPoint m_ptLastTouch;
    CRect m_rcStencilCaps;
    CRect m_rcStencilSource;
    std::string m_strStencil;
    cocos2d::extension::CCScale9Sprite* m_pBack = nullptr;
    cocos2d::CCClippingNode* m_pClip = nullptr;
    cocos2d::extension::CCScale9Sprite* m_pHole = nullptr;
    bool m_bInside = false;

private:
    void placeHole();
};

class CStencil : public CControl {
public:
    CStencil() {}
    ~CStencil() override {}
    void visit() override;
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnAddStencil(int id) override;
    void OnRemoveStencil(int id) override;
    void OnRemoveAllStencil() override;

    std::vector<int> m_vecStencil;
    cocos2d::CCRenderTexture* m_pTexture = nullptr;
};

// Order of two control ids for drawing: by draw stamp, missing controls last.
bool compare(int lhs, int rhs);

class CClipper : public CControl {
public:
    CClipper() {}
    ~CClipper() override;
    void Initial(void* p) override { CUIObject::Initial(p); }
    void Release() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEnd(CUIObject* parent, CCtrlDef& def) override;

    cocos2d::CCClippingNode* m_pClip = nullptr;
    CStencil* m_pStencil = nullptr;
};

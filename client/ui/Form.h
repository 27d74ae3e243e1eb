// A form: the root of one screen's control tree, built from one form file. Screens drive it
// through IForm; it hands every UI event of its controls to its screen.
#pragma once

#include <string>
#include <vector>

#include "UIObject.h"

class CState;
namespace cocos2d {
class CCSprite;
}

class IForm {
public:
    virtual void Init(CState* state) = 0;
    virtual void Release(void* p) = 0;
    virtual bool Visible() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetCtrlAttribute(std::string name, CTRL_ATTRIB attrib, SParam value) = 0;
    virtual SParam GetCtrlAttribute(std::string name, CTRL_ATTRIB attrib) = 0;
    virtual cocos2d::CCPoint convertToWorldSpace(std::string name, cocos2d::CCPoint& pt) = 0;
    virtual cocos2d::CCPoint convertToNodeSpace(std::string name, cocos2d::CCPoint& pt) = 0;
    virtual cocos2d::CCPoint convertDialogSpaceToWorldSpace(cocos2d::CCPoint pt) = 0;
    virtual void SetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib, SParam value) = 0;
    virtual SParam GetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib) = 0;
    virtual cocos2d::CCPoint convertToWorldSpaceEX(std::vector<std::string>& path, cocos2d::CCPoint& pt) = 0;
    virtual cocos2d::CCPoint convertToNodeSpaceEX(std::vector<std::string>& path, cocos2d::CCPoint& pt) = 0;
    virtual void SaveFile() = 0;

protected:
    ~IForm() {}
};

class CForm : public CUIObject, public IForm {
public:
    CForm();
    ~CForm() override;

    // Every live form; the touch layer sorts it, highest z order first, whenever it uses it.
    static std::vector<CForm*> m_FormVector;
    // True when a lies above b.
    static bool compareZ(CForm* a, CForm* b);
    // The drop target under the touch: a swallowing, draggable control of any form, or null.
    static CUIObject* GetCtrlByTouch(cocos2d::CCTouch* touch);
    // The first z order of a form layer (layers not listed use layer 0's).
    static int FirstZOrder(int layer);
    // Sets the next z order a layer hands out (kept inside the layer's band).
    static void SetLayerCounter(int layer, long long next);

    // ---- CUIObject ----
    void Release() override;
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEnd(CUIObject* parent, CCtrlDef& def) override;
    void OnSetVisibled(bool visible) override;
    void SetEvent(UIEventEx* event) override;
    using CUIObject::SetEvent;
    bool IsSyncLoadForm() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    using cocos2d::CCNode::convertToNodeSpace;
    using cocos2d::CCNode::convertToWorldSpace;

    // ---- IForm ----
    void Init(CState* state) override;
    void Release(void* p) override;
    bool Visible() override;
    void SetVisible(bool visible) override;
    void SetCtrlAttribute(std::string name, CTRL_ATTRIB attrib, SParam value) override;
    SParam GetCtrlAttribute(std::string name, CTRL_ATTRIB attrib) override;
    cocos2d::CCPoint convertToWorldSpace(std::string name, cocos2d::CCPoint& pt) override;
    cocos2d::CCPoint convertToNodeSpace(std::string name, cocos2d::CCPoint& pt) override;
    cocos2d::CCPoint convertDialogSpaceToWorldSpace(cocos2d::CCPoint pt) override;
    void SetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib, SParam value) override;
    SParam GetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib) override;
    cocos2d::CCPoint convertToWorldSpaceEX(std::vector<std::string>& path, cocos2d::CCPoint& pt) override;
    cocos2d::CCPoint convertToNodeSpaceEX(std::vector<std::string>& path, cocos2d::CCPoint& pt) override;
    void SaveFile() override {}

    CState* GetState() const { return m_State; }
    int GetLayer() const { return m_Layer; }
    cocos2d::CCSprite* GetBackPic() const { return m_BackPic; }

    CState* m_State = nullptr;
    int m_Layer = 2;
    cocos2d::CCSprite* m_BackPic = nullptr;

private:
    // Lifts the form above every form of its layer.
    void TakeLayerZOrder();
};

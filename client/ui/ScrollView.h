// The scroll view and the scroll list, with their scroll engines and containers; the scroll bar,
// the drop-down box, the card and the switch.
#pragma once

#include <deque>
#include <vector>

#include "Control.h"
#include "extensions/CCScrollView.h"

namespace cocos2d {
class CCSprite;
class CCClippingNode;
class CCAction;
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d

class CScrollView;
class CScrollList;

class CScrollBar : public CControl {
public:
    ~CScrollBar() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetScrollBar(float visible, float position) override { UpdateScrollBar(visible, position); }
    virtual void UpdateScrollBar(float visible, float position);
    cocos2d::extension::CCScale9Sprite* m_BarBack = nullptr;
    cocos2d::extension::CCScale9Sprite* m_BarThumb = nullptr;
    int m_ScrollDir = 1;
    int m_ShowType = 1;
};

class CMyScrollView : public cocos2d::extension::CCScrollView, public cocos2d::extension::CCScrollViewDelegate {
public:
    ~CMyScrollView() override {}
    static CMyScrollView* create(cocos2d::CCSize size, cocos2d::CCNode* container);
    void setContentSize(const cocos2d::CCSize& size) override;
    void visit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override { return TouchBegan(touch, event); }
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void registerWithTouchDispatcher() override {}
    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}
    virtual void SetItemContentSize(cocos2d::CCSize) {}
    virtual cocos2d::CCSize GetItemContentSize() { return cocos2d::CCSize(0, 0); }
    virtual int GetMaxItemNum() { return 0; }
    virtual void SetMaxItemNum(int) {}
    virtual void OnAddToTail(CListItem*) {}

    bool TouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    bool CanDrag();
    void SetContentOffset(cocos2d::CCPoint p, bool animated, float duration);
    void SetContentOffsetInDuration(cocos2d::CCPoint p, float duration);
    void StoppedAnimatedScroll(cocos2d::CCNode* node);
    void PerformedAnimatedScroll(float dt);
    void SetZoomScale(float scale);
    void DeaccelerateScrolling(float dt);
    void RelocateContainer(bool animated);
    cocos2d::CCPoint MinContainerOffset();
    cocos2d::CCPoint MaxContainerOffset();
    void UpdateInset();
    void SetProgressPosition(cocos2d::CCPoint p);
    void ResetPosition();
    void OnScrollToBottom();
    void OnSetOffSetX(float x);
    void OnSetOffSetY(float y);
    void OnRemoveAllItem();
    // The scroll view this engine works for, also when a clipper stands between them.
    CScrollView* Owner();
    bool IsGliding() const { return m_bGliding; }
    cocos2d::CCPoint ScrollDistance() const { return m_tScrollDistance; }

    CScrollView* m_pOwner = nullptr;
    bool m_bGliding = false;

protected:
    cocos2d::CCRect frame();
};

class CMyScrollViewLayer : public cocos2d::CCLayer {
public:
    ~CMyScrollViewLayer() override {}
    const cocos2d::CCSize& getContentSize() const override;
    CMyScrollView* m_ScrollView = nullptr;
};

class CScrollView : public CControl {
public:
    ~CScrollView() override;
    void addChild(cocos2d::CCNode* node) override;
    using cocos2d::CCNode::addChild;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void AddChild(cocos2d::CCNode* node) override;
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEnd(CUIObject* parent, CCtrlDef& def) override;
    void OnSetCX(float w) override;
    void OnSetCY(float h) override;
    void OnSetOffSetX(float x) override;
    float OnGetOffSetX() override;
    void OnSetOffSetY(float y) override;
    float OnGetOffSetY() override;
    void OnRemoveAllItem() override;
    void OnScrollToBottom() override;
    void OnScrollToTop() override;
    void OnStopScroll(bool) override {}
    void SetEvent(UIEventEx* event) override;
    using CUIObject::SetEvent;
    void OnCloseAction() override;
    virtual CMyScrollView* CreateScrollView(cocos2d::CCSize size);
    virtual void UpdateProgress(float visibleW, float posX, float visibleH, float posY);
    static int GetDragFaceType(float angle);

    cocos2d::CCPoint m_DragStartPos;
    CMyScrollView* m_ScrollView = nullptr;
    cocos2d::CCSprite* m_BackPic = nullptr;
    CScrollBar* m_ScrollBarH = nullptr;
    CScrollBar* m_ScrollBarV = nullptr;
    cocos2d::CCClippingNode* m_Clipper = nullptr;
    cocos2d::extension::CCScale9Sprite* m_StencilScale9 = nullptr;
    cocos2d::CCSprite* m_StencilPic = nullptr;
    int m_ScrollDir = 1;
    signed char m_ScrollEventType = 0;
    std::string m_strBarH, m_strBarV;
    // Bar children taken out of the child list; they still name this view as their parent.
    std::vector<CUIObject*> m_TakenOut;
};

class CMyScrollList : public CMyScrollView {
public:
    ~CMyScrollList() override { m_OwnerList = nullptr; }
    static CMyScrollList* create(cocos2d::CCSize size, cocos2d::CCNode* container);
    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    void SetItemContentSize(cocos2d::CCSize size) override { m_ItemContentSize = size; }
    cocos2d::CCSize GetItemContentSize() override { return m_ItemContentSize; }
    void OnAddToTail(CListItem* item) override;
    cocos2d::CCSize m_ItemContentSize;
    CScrollList* m_OwnerList = nullptr;
};

class CMyScrollListLayer : public CMyScrollViewLayer {
public:
    ~CMyScrollListLayer() override {}
    const cocos2d::CCSize& getContentSize() const override { return cocos2d::CCNode::getContentSize(); }
};

class CScrollList : public CScrollView {
public:
    struct DataNode {
        std::vector<std::string> m_Path;
        CTRL_ATTRIB m_Attrib;
        SParam m_Value;
    };
    struct DataItem {
        std::string m_Name;
        std::vector<DataNode> m_Nodes;
    };
    ~CScrollList() override;
    void Initial(void*) override {}
    void SaveDefine(CCtrlDef* def) override;
    void CreateEnd(CUIObject* parent, CCtrlDef& def) override;
    void OnSetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib, SParam value) override;
    using CUIObject::OnSetCtrlAttributeEX;
    void OnAddItem(std::string name) override;
    void OnAddItemHead(std::string name) override;
    void OnRemoveAllItem() override;
    void OnScrollBy(float duration, float rows) override;
    int OnGetListNum() override { return (int)m_DataItems.size(); }
    CMyScrollView* CreateScrollView(cocos2d::CCSize size) override;
    CListItem* GetItemNode(cocos2d::extension::CCScrollView& view, int index, bool create);
    // Row controls made so far.
    int CreatedRows() const;

    std::vector<CCtrlDef*> m_ItemDefs;
    std::deque<DataItem> m_DataItems;
    std::deque<CListItem*> m_ListItems;
};

class CDownBox : public CControl {
public:
    ~CDownBox() override;
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void SaveDefine(CCtrlDef* def) override;
    void OnSetAllVisibled(bool visible) override;
    void OnSetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib, SParam value) override;
    using CUIObject::OnSetCtrlAttributeEX;
    void OnAddItem(std::string name) override;
    void OnRemoveAllItem() override;
    void SetEvent(UIEventEx* event) override;
    using CUIObject::SetEvent;
    void OpenOrCloseBox(bool open);
    CCtrlDef* m_ItemDef = nullptr;
    bool m_IsOpen = false;

private:
    void layoutOpen(bool raise);
};

class CDownBoxItem : public CDownBox {
public:
    ~CDownBoxItem() override {}
};

class CCard : public CControl {
public:
    ~CCard() override;
    void draw() override;
    // Lets go of the flip actions: the flip-in action calls back into the card and so holds it.
    void cleanup() override;
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetAniPlay(bool play) override;
    void OnCardOpen(bool open) override;
    void finish();
    cocos2d::CCAction* m_FlipInAction = nullptr;
    cocos2d::CCAction* m_FlipOutAction = nullptr;
    bool m_IsOpen = false;

private:
    CUIObject* face(int k) { return (int)m_vecChildren.size() > k ? m_vecChildren[k] : nullptr; }
};

class CSwitch : public CControl {
public:
    ~CSwitch() override {}
    void Create(CUIObject*, CCtrlDef&, bool) override {}
};

// The base of every form and control: an engine layer with a name, a unique id, a parent and
// children of its own, the flags of its definition, hit tests, the turning of touches into UI
// events, the handing of events up to the form, the attribute interface and the picture makers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CCLayer.h"
#include "UIDefine.h"

namespace cocos2d {
class CCSprite;
class CCSpriteFrame;
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d

class CCtrlDef;

class CUIObject : public cocos2d::CCLayer {
public:
    CUIObject();
    ~CUIObject() override;

    // Every live object by id.
    static std::map<int, CUIObject*> m_AllCtrlMap;
    // The default font name; the type definitions may change it.
    static std::string s_UIDefualtFontName;
    // The touch the touch layer is dispatching, or null.
    static cocos2d::CCTouch* getTouch();

    // ---- engine overrides ----
    // Visible only when the node and every UI ancestor are.
    virtual bool isVisible();
    void visit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // Objects get touches from the toolkit's touch layer only.
    void registerWithTouchDispatcher() override {}

    // ---- life and creation ----
    virtual void Initial(void*) {}
    virtual void Release() {}
    virtual void Clear() {}
    virtual bool IsSwallow() { return m_bSwallow; }
    virtual bool isTouchInside(cocos2d::CCTouch* touch);
    // The same with the box grown by 25 points on every side.
    virtual bool isTouchInsideEx(cocos2d::CCTouch* touch);
    virtual void SetEvent(UIEventID id, cocos2d::CCTouch* touch);
    // Appends the ids of the objects under the touch: topmost and innermost first.
    virtual void GetTouchCtrlList(cocos2d::CCTouch* touch, std::vector<int>& ids);
    // The front-most touchable, swallowing object under the touch, else this one; null when the
    // touch misses.
    virtual CUIObject* GetTouchCtrl(cocos2d::CCTouch* touch);
    virtual void AddChild(cocos2d::CCNode* node);
    virtual void Create(CUIObject* parent, CCtrlDef& def, bool registerName);
    virtual void CreateEx(CUIObject*, CCtrlDef&, bool) {}
    virtual void SaveDefine(CCtrlDef*) {}
    virtual void CreateEnd(CUIObject*, CCtrlDef&) {}
    virtual void OnSetAllVisibled(bool visible);
    virtual void OnSetCtrlAttribute(std::string path, CTRL_ATTRIB attrib, SParam value);
    virtual SParam OnGetCtrlAttribute(std::string path, CTRL_ATTRIB attrib);
    virtual void OnSetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib, SParam value);
    virtual SParam OnGetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib);

    // ---- attribute handlers: the base answers as the attribute table says ----
    virtual void OnSetX(float x);
    virtual float OnGetX();
    virtual void OnSetY(float y);
    virtual float OnGetY();
    virtual CRect OnGetLocalRect();
    virtual CRect OnGetWorldRect();
    virtual void OnSetCX(float) {}
    virtual float OnGetCX();
    virtual void OnSetCY(float) {}
    virtual float OnGetCY();
    virtual void OnSetSX(float) {}
    virtual float OnGetSX() { return 0.0f; }
    virtual void OnSetSY(float) {}
    virtual float OnGetSY() { return 0.0f; }
    virtual void OnSetAX(float ax);
    virtual float OnGetAX();
    virtual void OnSetAY(float ay);
    virtual float OnGetAY();
    virtual void OnSetOffSetX(float) {}
    virtual float OnGetOffSetX() { return 0.0f; }
    virtual void OnSetOffSetY(float) {}
    virtual float OnGetOffSetY() { return 0.0f; }
    virtual void OnSetPicPos(cocos2d::CCPoint) {}
    virtual cocos2d::CCPoint OnGetPicPos() { return cocos2d::CCPoint(0, 0); }
    virtual void OnSetPicSize(cocos2d::CCSize) {}
    virtual cocos2d::CCSize OnGetPicSize() { return cocos2d::CCSize(0, 0); }
    virtual void OnSetCaption(std::string) {}
    virtual std::string OnGetCaption() { return std::string(); }
    virtual void OnSetTouchArea(CRect) {}
    virtual CRect OnGetTouchArea() { return CRect(0, 0, 0, 0); }
    virtual void OnSetStencil(std::string) {}
    virtual void OnSetMimimum(float) {}
    virtual float OnGetMimimum() { return 0.0f; }
    virtual void OnSetMaximum(float) {}
    virtual float OnGetMaximum() { return 0.0f; }
    virtual void OnSetTextLimit(int) {}
    virtual int OnGetTextLimit() { return 16; }
    virtual void OnSetEditType(int) {}
    virtual int OnGetEditType() { return 0; }
    virtual void OnSetPic(std::string) {}
    virtual std::string OnGetPic() { return std::string(); }
    virtual void OnSetPicLight(std::string) {}
    virtual void OnSetVisibled(bool visible);
    virtual bool OnGetVisibled();
    virtual void OnSetEnabled(bool enabled);
    virtual bool OnGetEnabled() { return m_bEnabled; }
    virtual void OnSetAngle(float) {}
    virtual float OnGetAngle() { return 0.0f; }
    virtual void OnSetFontName(std::string) {}
    virtual std::string OnGetFontName() { return std::string(); }
    virtual void OnSetFontSize(int) {}
    virtual int OnGetFontSize() { return 0; }
    virtual void OnSetFontColor(int) {}
    virtual int OnGetFontColor() { return 0; }
    virtual void OnSetColor(int) {}
    virtual void OnSetGray(bool gray);
    virtual void OnSetAlpha(int) {}
    virtual int OnGetColor() { return 0; }
    virtual void OnSetClaimed(void*) {}
    virtual void* OnGetControl() { return this; }
    virtual float OnGetDlgDelayTime() { return 0.0f; }
    virtual bool OnGetDlgShowEnd() { return false; }
    virtual void OnSetAniPlay(bool) {}
    virtual bool IsAniPlay() { return true; }
    virtual void OnSetAniPath(std::string) {}
    virtual void OnSetAniPic(std::string) {}
    virtual void OnSetAniFrames(int) {}
    virtual void OnSetAniSpeed(int) {}
    virtual void OnSetAniPlayTimes(int) {}
    virtual void OnAddItem(std::string) {}
    virtual void OnAddItemHead(std::string) {}
    virtual void OnRemoveItem(std::string) {}
    virtual void OnRemoveAllItem() {}
    virtual void OnCardOpen(bool) {}
    virtual void OnScrollBy(float, float) {}
    virtual void OnScrollToBottom() {}
    virtual void OnScrollToTop() {}
    virtual void OnSetText(std::string) {}
    virtual void OnAppendText(std::string) {}
    virtual void OnSetTextAlignmentH(int) {}
    virtual int OnGetTextAlignmentH() { return 0; }
    virtual void OnSetTextAlignmentV(int) {}
    virtual int OnGetTextAlignmentV() { return 0; }
    virtual void OnSetPercentage(float) {}
    virtual float OnGetPercentage() { return 0.0f; }
    virtual void OnSetParamINT64(long long value) { m_lParamINT64 = value; }
    virtual long long OnGetParamINT64() { return m_lParamINT64; }
    virtual void OnSetParamString(std::string value) { m_strParam = value; }
    virtual std::string OnGetParamString() { return m_strParam; }
    virtual void OnSetSelected(bool) {}
    virtual bool OnGetSelected() { return false; }
    // The position plus the parent's real position.
    virtual cocos2d::CCPoint GetRealParentPoint();
    virtual bool OnGetStar() { return false; }
    virtual void OnSetStar(bool) {}
    virtual void OnChangeSprite(void*) {}
    virtual void OnBatchNodeChangeSprite(void*) {}
    virtual void OnMoveTo(cocos2d::CCPoint) {}
    virtual void OnSetScrollBar(float, float) {}
    virtual void OnStopScroll(bool) {}
    virtual void OnChangeNodePos(const CBNode&) {}
    virtual void OnRemoveBatchNode(const CBNode&) {}
    virtual void OnRemoveAllBatchNode() {}
    virtual void OnAddBatchNode(const CBNode&) {}
    virtual void OnAddBatchText(const CBNode&) {}
    virtual void OnFlipX(int) {}
    virtual void OnFlipY(int) {}
    virtual void OnAppendEditBoxText(CTextLable) {}
    virtual CTextLable& OnGetEditBoxText();
    virtual std::string OnGetFormatContent() { return std::string(); }
    virtual int OnGetListNum() { return 0; }

    // ---- the rest of the object's own operations ----
    // Hands the event to the parent, wrapped in a record naming this object.
    virtual void SetEvent(UIEventEx* event);
    virtual bool IsSyncLoadForm();
    virtual void OnAddStencil(int) {}
    virtual void OnRemoveStencil(int) {}
    virtual void OnRemoveAllStencil() {}
    virtual std::string OnGetFuncDesc() { return m_strFuncDesc; }
    virtual int OnGetControlID() { return m_nCtrlID; }
    virtual void OnAction(void*) {}
    virtual void* OnGetSprite() { return nullptr; }
    virtual void OnCloseAction();

    // Attribute dispatch on this object.
    void OnSet(CTRL_ATTRIB attrib, SParam value);
    SParam OnGet(CTRL_ATTRIB attrib);

    // Point conversions with the node addressed by a text path or a name list.
    cocos2d::CCPoint OnconvertToWorldSpace(std::string path, cocos2d::CCPoint& pt);
    cocos2d::CCPoint OnconvertToNodeSpace(std::string path, cocos2d::CCPoint& pt);
    cocos2d::CCPoint OnconvertToWorldSpaceEX(std::vector<std::string>& path, cocos2d::CCPoint& pt);
    cocos2d::CCPoint OnconvertToNodeSpaceEX(std::vector<std::string>& path, cocos2d::CCPoint& pt);

    // Raises event 297 with the text.
    void SendUIError(std::string text);

    // ---- picture makers ----
    static cocos2d::CCSprite* CreateUIPicSprite(const char* path);
    static cocos2d::CCSpriteFrame* CreateUISpriteFrame(const char* path, const cocos2d::CCRect& rect);
    static cocos2d::extension::CCScale9Sprite* CreateUIScale9Sprite(const char* path, cocos2d::CCRect rect,
                                                                    cocos2d::CCRect capInsets);
    // True when the picture is a frame of its folder's atlas.
    static bool IsWholdRes(std::string path);

    // ---- accessors ----
    const std::string& GetName() const { return m_strName; }
    CUIObject* GetParentCtrl() const { return m_pParentCtrl; }
    const std::vector<CUIObject*>& GetChildren() const { return m_vecChildren; }
    // The named child, or null.
    CUIObject* GetChildByName(const std::string& name) const;
    int GetCtrlID() const { return m_nCtrlID; }
    int GetCtrlType() const { return m_nCtrlType; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsTouchEnable() const { return m_bTouchEnable; }
    bool IsEnableDrag() const { return m_bEnableDrag; }
    long long GetDrawStamp() const { return m_lZOrder; }

    bool m_bTouching = false;
    bool m_bEnabled = true;
    bool m_bTouchEnable = true;
    bool m_bRelationAni = false;
    bool m_bSwallow = true;
    bool m_bEnableDrag = false;
    unsigned char m_nCtrlType = 0;
    std::string m_strName;
    CUIObject* m_pParentCtrl = nullptr;
    std::vector<CUIObject*> m_vecChildren;
    std::map<std::string, CUIObject*> m_mapChildren;
    int m_nCtrlID;
    cocos2d::CCPoint m_ptTouchBegan;
    long long m_lParamINT64 = -1;
    std::string m_strParam;
    long long m_lZOrder = 0;
    std::string m_strFuncDesc;

protected:
    // Takes this object out of its parent's views of its children.
    void DetachFromParentCtrl();

private:
    static int s_nextCtrlID;
};

// The draw counter every object stamps itself with when drawn.
extern long long g_lZoder;

// Decimal text of value, left-filled with fill to at least width characters.
std::string _tostring(int value, int width, char fill);
// Wall-clock milliseconds.
long long GetUIMSTime();
// Converts src between character sets and writes the first two bytes of the result to dst.
void TextCodingChange(std::string src, char* dst, std::string from, std::string to);

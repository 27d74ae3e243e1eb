// The small values of the UI: the tagged value SParam that carries attributes, screen-event
// arguments and message-box arguments; sizes, rectangles and batch-node markers; rich-text
// elements; the UI event records and their numbers; the attribute numbers.
#pragma once

#include <string>

#include "CCGeometry.h"
#include "ccTypes.h"

typedef cocos2d::CCSize CSize;
typedef cocos2d::CCRect CRect;

// One marker of a batch node.
struct CBNode {
    long long m_lID;
    float m_fX;
    float m_fY;
    int m_nColor;  // decimal-packed RRRGGGBBB
    char m_szName[512];
};

// The fixed-size form of a rich-text element, as it travels inside an SParam.
struct CSynTextLable {
    char m_strType[8];
    char m_strUnderline[8];
    char m_strCode[5];
    char m_strColor[16];
    char m_strSize[16];
    char m_strFace[32];
    char m_strText[512];
    char m_strID[256];
    char m_strAniPath[128];
    char m_strPic[32];
    char m_strAniFrames[16];
    char m_strAniSpeed[16];
    char m_strAniTimes[16];
    char m_strHeight[16];
};

// One element of a rich text: a text run, a picture or an animation.
class CTextLable {
public:
    CTextLable();
    CTextLable(const CTextLable& other) = default;
    explicit CTextLable(const CSynTextLable& syn);
    CTextLable& operator=(const CTextLable& other) = default;

    std::string m_strType;
    std::string m_strUnderline;
    std::string m_strCode;
    std::string m_strColor;
    std::string m_strSize;
    std::string m_strFace;
    std::string m_strText;
    std::string m_strID;
    std::string m_strAniPath;
    std::string m_strPic;
    std::string m_strAniFrames;
    std::string m_strAniSpeed;
    std::string m_strAniTimes;
    std::string m_strHeight;
};

// Tags of an SParam.
enum SPARAM_TYPE {
    SPARAM_EMPTY = 0,
    SPARAM_INT = 1,
    SPARAM_FLOAT = 2,
    SPARAM_BOOL = 3,
    SPARAM_STRING = 4,
    SPARAM_POINT = 5,  // two floats: a point or a size
    SPARAM_POINTER = 6,
    SPARAM_RECT = 7,  // a rectangle or a text label
    SPARAM_INT64 = 8,
    SPARAM_BNODE = 9,
};

// A tagged value. Reading it under another tag is no error: the reader gets the type's zero.
class SParam {
public:
    SParam();  // the integer 0
    SParam(int value);
    SParam(float value);
    SParam(double value);  // stored as a float
    SParam(bool value);
    SParam(const std::string& value);
    SParam(const char* value);
    SParam(const cocos2d::CCPoint& value);
    SParam(const CSize& value);
    SParam(void* value);
    SParam(const void* value);
    SParam(const CRect& value);
    SParam(CTextLable& value);
    SParam(long long value);
    SParam(const CBNode& value);
    SParam(const SParam& other);
    SParam& operator=(const SParam& other);

    // Makes this a text label (tag 7); each field is cut to its array's capacity.
    void Init(CTextLable& value);

    unsigned char GetType() const { return m_nType; }

    // Tag 1, or the low word of tag 8; else 0.
    int GetInt() const;
    // Tag 2; else 0.0.
    float GetFloat() const;
    // Tag 3; else false.
    bool GetBool() const;
    // Tag 5; else (0, 0).
    cocos2d::CCPoint GetPoint() const;
    CSize GetSize() const;
    // Tag 6; else null.
    void* GetPointer() const;
    // Tag 1 (sign-extended) or 8; else 0.
    long long GetInt64() const;
    // Tag 9; else an all-zero record.
    CBNode GetBNode() const;
    // Tag 4; else empty.
    std::string stdString() const;
    // A text label (tag 7 built from one); else the default element.
    CTextLable TextLable() const;
    // A rectangle (tag 7 built from one); else the zero rectangle.
    CRect ccRect() const;

    // Same tag and, for tags 0 to 4 and 8, the same value; tags 5, 6, 7 and 9 never compare equal.
    bool IsEqual(const SParam& other) const;

    std::string m_strValue;
    unsigned char m_nType;

private:
    void clearValue();
    // Tag 7 holds either a rectangle or a text label; this says which.
    bool m_bLable = false;
    alignas(8) unsigned char m_Value[sizeof(CSynTextLable) + 3];
};

cocos2d::CCPoint MakeCPoint(float x, float y);
CSize MakeCSize(float width, float height);
CRect MakeCRect(float x, float y, float width, float height);
CRect MakeCRect(const cocos2d::CCPoint& origin, const cocos2d::CCSize& size);
CBNode MakeCBNode(long long id, float x, float y, int color, std::string name);

// UI event numbers.
enum UIEventID {
    UIEVT_TOUCH_BEGAN = 1,
    UIEVT_TOUCH_MOVE_IN = 2,
    UIEVT_TOUCH_MOVE_OUT = 4,
    UIEVT_TOUCH_UP_IN = 32,
    UIEVT_TOUCH_UP_OUT = 64,
    UIEVT_TOUCH_CANCEL = 128,
    UIEVT_SLIDER_CHANGED = 256,
    UIEVT_KEYBOARD_WILL_SHOW = 258,
    UIEVT_KEYBOARD_DID_SHOW = 259,
    UIEVT_KEYBOARD_WILL_HIDE = 260,
    UIEVT_KEYBOARD_DID_HIDE = 261,
    UIEVT_FORM_INIT = 263,
    UIEVT_DIALOG_SHOW = 264,
    UIEVT_DIALOG_SHOW_END = 265,
    UIEVT_DIALOG_HIDE = 266,
    UIEVT_DIALOG_HIDE_END = 267,
    UIEVT_ANI_END = 270,
    UIEVT_TEXT_CHANGED = 271,
    UIEVT_DIALOG_MOVED = 272,
    UIEVT_EDIT_TOUCHED = 273,
    UIEVT_TOUCH_UP_NO_CTRL = 274,
    UIEVT_DOUBLE_CLICK = 275,
    UIEVT_LONG_TOUCH = 276,
    UIEVT_LONG_MOVE_IN = 277,
    UIEVT_LONG_MOVE_OUT = 278,
    UIEVT_LONG_TOUCH_END = 279,
    UIEVT_PIC_MOVE_END = 280,
    UIEVT_DIR_UP = 281,
    UIEVT_DIR_UP_RIGHT = 282,
    UIEVT_DIR_RIGHT = 283,
    UIEVT_DIR_DOWN_RIGHT = 284,
    UIEVT_DIR_DOWN = 285,
    UIEVT_DIR_DOWN_LEFT = 286,
    UIEVT_DIR_LEFT = 287,
    UIEVT_DIR_UP_LEFT = 288,
    UIEVT_DROP = 289,
    UIEVT_DOWNBOX_OPEN = 290,
    UIEVT_DOWNBOX_CLOSE = 291,
    UIEVT_KEY_BACK = 292,
    UIEVT_KEY_MENU = 293,
    UIEVT_MASK_HOLE_TOUCH = 295,
    UIEVT_MASK_TOUCH = 296,
    UIEVT_ERROR = 297,
};

// A UI event on its way from a control up to its screen. Records live on the raiser's stack.
class UIEventEx {
public:
    UIEventEx() = default;
    virtual std::string getCtrlID() { return std::string(); }
    virtual UIEventEx* getParam() { return nullptr; }
    virtual int getIndex() { return -1; }
    virtual int getEventID() = 0;
    virtual bool getBool() { return true; }
    virtual int getInt() { return 0; }
    virtual float getFloat() { return 0.0f; }
    virtual std::string getString() { return std::string(); }
    virtual void* getPointer() { return nullptr; }
    virtual cocos2d::CCPoint getPoint() { return cocos2d::CCPoint(0, 0); }

    // The record that wraps this one while it is handed up; null when made.
    UIEventEx* m_pOuter = nullptr;

protected:
    ~UIEventEx() = default;
};

class UIEventParam : public UIEventEx {
public:
    explicit UIEventParam(int id) : m_nEventID(id) {}
    int getEventID() override { return m_nEventID; }
    int m_nEventID;
};

class UIEventParamPointer : public UIEventParam {
public:
    UIEventParamPointer(int id, void* pointer) : UIEventParam(id), m_pPointer(pointer) {}
    void* getPointer() override { return m_pPointer; }
    void* m_pPointer;
};

class UIEventParamFloat : public UIEventParam {
public:
    UIEventParamFloat(int id, float value) : UIEventParam(id), m_fValue(value) {}
    float getFloat() override { return m_fValue; }
    float m_fValue;
};

class UIEventParamPoint : public UIEventParam {
public:
    UIEventParamPoint(int id, const cocos2d::CCPoint& value) : UIEventParam(id), m_ptValue(value) {}
    cocos2d::CCPoint getPoint() override { return m_ptValue; }
    cocos2d::CCPoint m_ptValue;
};

// The text is read through the const getString; the inherited non-const one answers empty,
// so a reader holding the record as a plain UIEventEx must ask the const form.
class UIEventParamString : public UIEventParam {
public:
    UIEventParamString(int id, const std::string& text) : UIEventParam(id), m_strString(text) {}
    using UIEventEx::getString;
    virtual std::string getString() const { return m_strString; }
    std::string m_strString;
};

// One level of the chain: the control the event passed through, around the event it wraps.
class UIEventCtrl : public UIEventEx {
public:
    UIEventCtrl(UIEventEx* inner, const std::string& ctrlID, int index)
        : m_pInner(inner), m_strCtrlID(ctrlID), m_nIndex(index) {}
    std::string getCtrlID() override { return m_strCtrlID; }
    UIEventEx* getParam() override { return m_pInner; }
    int getIndex() override { return m_nIndex; }
    int getEventID() override { return m_pInner ? m_pInner->getEventID() : 0; }
    bool getBool() override { return m_pInner ? m_pInner->getBool() : true; }
    int getInt() override { return m_pInner ? m_pInner->getInt() : 0; }
    float getFloat() override { return m_pInner ? m_pInner->getFloat() : 0.0f; }
    std::string getString() override { return m_pInner ? m_pInner->getString() : std::string(); }
    void* getPointer() override { return m_pInner ? m_pInner->getPointer() : nullptr; }
    cocos2d::CCPoint getPoint() override { return m_pInner ? m_pInner->getPoint() : cocos2d::CCPoint(0, 0); }
    virtual ~UIEventCtrl() = default;

    UIEventEx* m_pInner;
    std::string m_strCtrlID;
    int m_nIndex;
};

// Control attribute numbers, set and read through SParam.
enum CTRL_ATTRIB {
    ATTRIB_X = 0,
    ATTRIB_Y = 1,
    ATTRIB_CX = 2,
    ATTRIB_CY = 3,
    ATTRIB_WORLD_RECT = 4,
    ATTRIB_LOCAL_RECT = 5,
    ATTRIB_POS = 6,
    ATTRIB_ZORDER = 7,
    ATTRIB_AX = 8,
    ATTRIB_AY = 9,
    ATTRIB_SX = 10,
    ATTRIB_SY = 11,
    ATTRIB_OFFSET_X = 12,
    ATTRIB_OFFSET_Y = 13,
    ATTRIB_CAPTION = 14,
    ATTRIB_TEXT = 15,
    ATTRIB_APPEND_TEXT = 16,
    ATTRIB_EDIT_TEXT = 17,
    ATTRIB_PIC = 18,
    ATTRIB_PIC_POS = 19,
    ATTRIB_PIC_SIZE = 20,
    ATTRIB_ANI_PLAY = 21,
    ATTRIB_ANI_PATH = 22,
    ATTRIB_ANI_PIC = 23,
    ATTRIB_ANI_FRAMES = 24,
    ATTRIB_ANI_SPEED = 25,
    ATTRIB_ANI_PLAY_TIMES = 26,
    ATTRIB_VISIBLE = 27,
    ATTRIB_ENABLED = 28,
    ATTRIB_ANGLE = 29,
    ATTRIB_FONT_NAME = 30,
    ATTRIB_FONT_SIZE = 31,
    ATTRIB_FONT_COLOR = 32,
    ATTRIB_COLOR = 33,
    ATTRIB_CLAIMED = 34,
    ATTRIB_ADD_ITEM = 35,
    ATTRIB_REMOVE_ITEM = 36,
    ATTRIB_REMOVE_ALL_ITEM = 37,
    ATTRIB_ADD_BATCH_NODE = 38,
    ATTRIB_REMOVE_BATCH_NODE = 39,
    ATTRIB_REMOVE_ALL_BATCH_NODE = 40,
    ATTRIB_CHANGE_NODE_POS = 41,
    ATTRIB_ADD_BATCH_TEXT = 42,
    ATTRIB_CONTROL = 43,
    ATTRIB_PERCENTAGE = 44,
    ATTRIB_LIST_NUM = 45,
    ATTRIB_SCROLL_TO_BOTTOM = 46,
    ATTRIB_SCROLL_TO_TOP = 47,
    ATTRIB_SCROLL_BY = 48,
    ATTRIB_PARAM_INT64 = 49,
    ATTRIB_SELECTED = 50,
    ATTRIB_CHANGE_SPRITE = 51,
    ATTRIB_BATCH_CHANGE_SPRITE = 52,
    ATTRIB_MOVE_TO = 53,
    ATTRIB_SCROLL_BAR = 54,
    ATTRIB_UNUSED_55 = 55,
    ATTRIB_UNUSED_56 = 56,
    ATTRIB_PIC_LIGHT = 57,
    ATTRIB_STAR = 58,
    ATTRIB_GRAY = 59,
    ATTRIB_ALPHA = 60,
    ATTRIB_STOP_SCROLL = 61,
    ATTRIB_FLIP_X = 62,
    ATTRIB_FLIP_Y = 63,
    ATTRIB_ADD_ITEM_HEAD = 64,
    ATTRIB_CARD_OPEN = 65,
    ATTRIB_CONTROL_ID = 66,
    ATTRIB_ADD_STENCIL = 67,
    ATTRIB_REMOVE_STENCIL = 68,
    ATTRIB_REMOVE_ALL_STENCIL = 69,
    ATTRIB_PARAM_STRING = 70,
    ATTRIB_ACTION = 71,
    ATTRIB_SPRITE = 72,
    ATTRIB_FUNC_DESC = 73,
    ATTRIB_TEXT_LIMIT = 74,
    ATTRIB_EDIT_TYPE = 75,
    ATTRIB_TOUCH_AREA = 76,
    ATTRIB_MINIMUM = 77,
    ATTRIB_MAXIMUM = 78,
    ATTRIB_DLG_DELAY_TIME = 79,
    ATTRIB_STENCIL = 80,
    ATTRIB_DLG_SHOW_END = 81,
    ATTRIB_TEXT_ALIGN_H = 82,
    ATTRIB_TEXT_ALIGN_V = 83,
    ATTRIB_COUNT = 84,
};

// A decimal-packed RRRGGGBBB colour as three bytes (each keeps its low 8 bits).
inline cocos2d::ccColor3B DecodePackedColor(int packed) {
    return cocos2d::ccc3((unsigned char)(packed / 1000000), (unsigned char)(packed % 1000000 / 1000),
                         (unsigned char)(packed % 1000));
}

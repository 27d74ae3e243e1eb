// Attribute dispatch: a number and an SParam become a call of one handler; names and paths of
// names lead to the control.
#include "CCCommon.h"
#include "UIObject.h"

USING_NS_CC;

void CUIObject::OnSet(CTRL_ATTRIB attrib, SParam v) {
    switch (attrib) {
        case ATTRIB_X:
            OnSetX(v.GetFloat());
            break;
        case ATTRIB_Y:
            OnSetY(v.GetFloat());
            break;
        case ATTRIB_CX:
            OnSetCX(v.GetFloat());
            break;
        case ATTRIB_CY:
            OnSetCY(v.GetFloat());
            break;
        case ATTRIB_POS: {
            CCPoint p = v.GetPoint();
            OnSetX(p.x);
            OnSetY(p.y);
            break;
        }
        case ATTRIB_ZORDER:
            if (getParent()) getParent()->reorderChild(this, v.GetInt());
            break;
        case ATTRIB_AX:
            OnSetAX(v.GetFloat());
            break;
        case ATTRIB_AY:
            OnSetAY(v.GetFloat());
            break;
        case ATTRIB_SX:
            OnSetSX(v.GetFloat());
            break;
        case ATTRIB_SY:
            OnSetSY(v.GetFloat());
            break;
        case ATTRIB_OFFSET_X:
            OnSetOffSetX(v.GetFloat());
            break;
        case ATTRIB_OFFSET_Y:
            OnSetOffSetY(v.GetFloat());
            break;
        case ATTRIB_CAPTION:
            OnSetCaption(v.stdString());
            break;
        case ATTRIB_TEXT:
            OnSetText(v.stdString());
            break;
        case ATTRIB_APPEND_TEXT:
            OnAppendText(v.stdString());
            break;
        case ATTRIB_EDIT_TEXT:
            OnAppendEditBoxText(v.TextLable());
            break;
        case ATTRIB_PIC:
            OnSetPic(v.stdString());
            break;
        case ATTRIB_PIC_POS:
            OnSetPicPos(v.GetPoint());
            break;
        case ATTRIB_PIC_SIZE:
            OnSetPicSize(v.GetSize());
            break;
        case ATTRIB_ANI_PLAY:
            OnSetAniPlay(v.GetBool());
            break;
        case ATTRIB_ANI_PATH:
            OnSetAniPath(v.stdString());
            break;
        case ATTRIB_ANI_PIC:
            OnSetAniPic(v.stdString());
            break;
        case ATTRIB_ANI_FRAMES:
            OnSetAniFrames(v.GetInt());
            break;
        case ATTRIB_ANI_SPEED:
            OnSetAniSpeed(v.GetInt());
            break;
        case ATTRIB_ANI_PLAY_TIMES:
            OnSetAniPlayTimes(v.GetInt());
            break;
        case ATTRIB_VISIBLE:
            OnSetVisibled(v.GetBool());
            break;
        case ATTRIB_ENABLED:
            OnSetEnabled(v.GetBool());
            break;
        case ATTRIB_ANGLE:
            OnSetAngle(v.GetFloat());
            break;
        case ATTRIB_FONT_NAME:
            OnSetFontName(v.stdString());
            break;
        case ATTRIB_FONT_SIZE:
            OnSetFontSize(v.GetInt());
            break;
        case ATTRIB_FONT_COLOR:
            OnSetFontColor(v.GetInt());
            break;
        case ATTRIB_COLOR:
            OnSetColor(v.GetInt());
            break;
        case ATTRIB_CLAIMED:
            OnSetClaimed(v.GetPointer());
            break;
        case ATTRIB_ADD_ITEM:
            OnAddItem(v.stdString());
            break;
        case ATTRIB_REMOVE_ITEM:
            OnRemoveItem(v.stdString());
            break;
        case ATTRIB_REMOVE_ALL_ITEM:
            OnRemoveAllItem();
            break;
        case ATTRIB_ADD_BATCH_NODE:
            OnAddBatchNode(v.GetBNode());
            break;
        case ATTRIB_REMOVE_BATCH_NODE:
            OnRemoveBatchNode(v.GetBNode());
            break;
        case ATTRIB_REMOVE_ALL_BATCH_NODE:
            OnRemoveAllBatchNode();
            break;
        case ATTRIB_CHANGE_NODE_POS:
            OnChangeNodePos(v.GetBNode());
            break;
        case ATTRIB_ADD_BATCH_TEXT:
            OnAddBatchText(v.GetBNode());
            break;
        case ATTRIB_PERCENTAGE:
            OnSetPercentage(v.GetFloat());
            break;
        case ATTRIB_SCROLL_TO_BOTTOM:
            OnScrollToBottom();
            break;
        case ATTRIB_SCROLL_TO_TOP:
            OnScrollToTop();
            break;
        case ATTRIB_SCROLL_BY: {
            CCPoint p = v.GetPoint();
            OnScrollBy(p.x, p.y);
            break;
        }
        case ATTRIB_PARAM_INT64:
            OnSetParamINT64(v.GetInt64());
            break;
        case ATTRIB_SELECTED:
            OnSetSelected(v.GetBool());
            break;
        case ATTRIB_CHANGE_SPRITE:
            OnChangeSprite(v.GetPointer());
            break;
        case ATTRIB_BATCH_CHANGE_SPRITE:
            OnBatchNodeChangeSprite(v.GetPointer());
            break;
        case ATTRIB_MOVE_TO:
            OnMoveTo(v.GetPoint());
            break;
        case ATTRIB_SCROLL_BAR: {
            CCPoint p = v.GetPoint();
            OnSetScrollBar(p.x, p.y);
            break;
        }
        case ATTRIB_PIC_LIGHT:
            OnSetPicLight(v.stdString());
            break;
        case ATTRIB_STAR:
            OnSetStar(v.GetBool());
            break;
        case ATTRIB_GRAY:
            OnSetGray(v.GetBool());
            break;
        case ATTRIB_ALPHA:
            OnSetAlpha(v.GetInt());
            break;
        case ATTRIB_STOP_SCROLL:
            OnStopScroll(v.GetBool());
            break;
        case ATTRIB_FLIP_X:
            OnFlipX(v.GetInt());
            break;
        case ATTRIB_FLIP_Y:
            OnFlipY(v.GetInt());
            break;
        case ATTRIB_ADD_ITEM_HEAD:
            OnAddItemHead(v.stdString());
            break;
        case ATTRIB_CARD_OPEN:
            OnCardOpen(v.GetBool());
            break;
        case ATTRIB_ADD_STENCIL:
            OnAddStencil(v.GetInt());
            break;
        case ATTRIB_REMOVE_STENCIL:
            OnRemoveStencil(v.GetInt());
            break;
        case ATTRIB_REMOVE_ALL_STENCIL:
            OnRemoveAllStencil();
            break;
        case ATTRIB_PARAM_STRING:
            OnSetParamString(v.stdString());
            break;
        case ATTRIB_ACTION:
            OnAction(v.GetPointer());
            break;
        case ATTRIB_TEXT_LIMIT:
            OnSetTextLimit(v.GetInt());
            break;
        case ATTRIB_EDIT_TYPE:
            OnSetEditType(v.GetInt());
            break;
        case ATTRIB_TOUCH_AREA:
            OnSetTouchArea(v.ccRect());
            break;
        case ATTRIB_MINIMUM:
            OnSetMimimum(v.GetFloat());
            break;
        case ATTRIB_MAXIMUM:
            OnSetMaximum(v.GetFloat());
            break;
        case ATTRIB_STENCIL:
            OnSetStencil(v.stdString());
            break;
        case ATTRIB_TEXT_ALIGN_H:
            OnSetTextAlignmentH(v.GetInt());
            break;
        case ATTRIB_TEXT_ALIGN_V:
            OnSetTextAlignmentV(v.GetInt());
            break;
        default:
            break;  // read-only, unused or out of range
    }
}

SParam CUIObject::OnGet(CTRL_ATTRIB attrib) {
    switch (attrib) {
        case ATTRIB_X:
            return SParam(OnGetX());
        case ATTRIB_Y:
            return SParam(OnGetY());
        case ATTRIB_CX:
            return SParam(OnGetCX());
        case ATTRIB_CY:
            return SParam(OnGetCY());
        case ATTRIB_WORLD_RECT:
            return SParam(OnGetWorldRect());
        case ATTRIB_LOCAL_RECT:
            return SParam(OnGetLocalRect());
        case ATTRIB_POS: {
            float x = OnGetX();
            return SParam(CCPoint(x, OnGetY()));
        }
        case ATTRIB_SX:
            return SParam(OnGetSX());
        case ATTRIB_SY:
            return SParam(OnGetSY());
        case ATTRIB_OFFSET_X:
            return SParam(OnGetOffSetX());
        case ATTRIB_OFFSET_Y:
            return SParam(OnGetOffSetY());
        case ATTRIB_CAPTION:
            return SParam(OnGetCaption());
        case ATTRIB_EDIT_TEXT:
            return SParam(OnGetFormatContent());
        case ATTRIB_PIC:
            return SParam(OnGetPic());
        case ATTRIB_PIC_POS:
            return SParam(OnGetPicPos());
        case ATTRIB_PIC_SIZE:
            return SParam(OnGetPicSize());
        case ATTRIB_ANI_PLAY:
            return SParam(IsAniPlay());
        case ATTRIB_VISIBLE:
            return SParam(OnGetVisibled());
        case ATTRIB_ENABLED:
            return SParam(OnGetEnabled());
        case ATTRIB_ANGLE:
            return SParam(OnGetAngle());
        case ATTRIB_COLOR:
            return SParam(OnGetColor());
        case ATTRIB_CONTROL:
            return SParam(OnGetControl());
        case ATTRIB_PERCENTAGE:
            return SParam(OnGetPercentage());
        case ATTRIB_LIST_NUM:
            return SParam(OnGetListNum());
        case ATTRIB_PARAM_INT64:
            return SParam(OnGetParamINT64());
        case ATTRIB_SELECTED:
            return SParam(OnGetSelected());
        case ATTRIB_STAR:
            return SParam(OnGetStar());
        case ATTRIB_CONTROL_ID:
            return SParam(OnGetControlID());
        case ATTRIB_PARAM_STRING:
            return SParam(OnGetParamString());
        case ATTRIB_SPRITE:
            return SParam(OnGetSprite());
        case ATTRIB_FUNC_DESC:
            return SParam(OnGetFuncDesc());
        case ATTRIB_TEXT_LIMIT:
            return SParam(OnGetTextLimit());
        case ATTRIB_EDIT_TYPE:
            return SParam(OnGetEditType());
        case ATTRIB_TOUCH_AREA:
            return SParam(OnGetTouchArea());
        case ATTRIB_MINIMUM:
            return SParam(OnGetMimimum());
        case ATTRIB_MAXIMUM:
            return SParam(OnGetMaximum());
        case ATTRIB_DLG_DELAY_TIME:
            return SParam(OnGetDlgDelayTime());
        case ATTRIB_DLG_SHOW_END:
            return SParam(OnGetDlgShowEnd());
        case ATTRIB_TEXT_ALIGN_H:
            return SParam(OnGetTextAlignmentH());
        case ATTRIB_TEXT_ALIGN_V:
            return SParam(OnGetTextAlignmentV());
        default:
            return SParam(0);  // write-only, unused or out of range
    }
}

// "Dialog&Button&": the text before the first "&", and what follows it. A path without "&" is
// passed on whole, so the child looks for a grandchild of the same name.
static void SplitPath(const std::string& path, std::string& first, std::string& rest) {
    size_t amp = path.find('&');
    if (amp == std::string::npos) {
        first = path;
        rest = path;
    } else {
        first = path.substr(0, amp);
        rest = path.substr(amp + 1);
    }
}

void CUIObject::OnSetCtrlAttribute(std::string path, CTRL_ATTRIB attrib, SParam value) {
    std::string first, rest;
    SplitPath(path, first, rest);
    if (first.empty()) {
        OnSet(attrib, value);
        return;
    }
    for (CUIObject* child : m_vecChildren) {
        if (child && child->m_strName == first) {
            child->OnSetCtrlAttribute(rest, attrib, value);
            return;
        }
    }
}

SParam CUIObject::OnGetCtrlAttribute(std::string path, CTRL_ATTRIB attrib) {
    std::string first, rest;
    SplitPath(path, first, rest);
    if (first.empty()) return OnGet(attrib);
    for (CUIObject* child : m_vecChildren)
        if (child && child->m_strName == first) return child->OnGetCtrlAttribute(rest, attrib);
    CCLog("no ctrl %s", first.c_str());
    return SParam(0);
}

void CUIObject::OnSetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib, SParam value) {
    if (path.empty() || path.back().empty()) {
        OnSet(attrib, value);
        return;
    }
    CUIObject* child = GetChildByName(path.back());
    if (!child) return;
    path.pop_back();
    child->OnSetCtrlAttributeEX(path, attrib, value);
}

SParam CUIObject::OnGetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib) {
    if (path.empty() || path.back().empty()) return OnGet(attrib);
    CUIObject* child = GetChildByName(path.back());
    if (!child) return SParam(0);
    path.pop_back();
    return child->OnGetCtrlAttributeEX(path, attrib);
}

// The node a text path leads to, or null (logging the missing name when asked).
static CUIObject* FollowPath(CUIObject* from, const std::string& path, bool logMissing) {
    std::string current = path;
    CUIObject* node = from;
    for (;;) {
        std::string first, rest;
        SplitPath(current, first, rest);
        if (first.empty()) return node;
        CUIObject* next = nullptr;
        for (CUIObject* child : node->m_vecChildren) {
            if (child && child->m_strName == first) {
                next = child;
                break;
            }
        }
        if (!next) {
            if (logMissing) CCLog("no ctrl %s", first.c_str());
            return nullptr;
        }
        node = next;
        current = rest;
    }
}

// The node a name list leads to (outermost name last), or null.
static CUIObject* FollowNames(CUIObject* from, std::vector<std::string>& path) {
    CUIObject* node = from;
    while (!path.empty() && !path.back().empty()) {
        CUIObject* child = node->GetChildByName(path.back());
        if (!child) return nullptr;
        path.pop_back();
        node = child;
    }
    return node;
}

CCPoint CUIObject::OnconvertToWorldSpace(std::string path, CCPoint& pt) {
    CUIObject* node = FollowPath(this, path, false);
    return node ? node->convertToWorldSpace(pt) : CCPoint(0, 0);
}

CCPoint CUIObject::OnconvertToNodeSpace(std::string path, CCPoint& pt) {
    CUIObject* node = FollowPath(this, path, true);
    return node ? node->convertToNodeSpace(pt) : CCPoint(0, 0);
}

CCPoint CUIObject::OnconvertToWorldSpaceEX(std::vector<std::string>& path, CCPoint& pt) {
    CUIObject* node = FollowNames(this, path);
    return node ? node->convertToWorldSpace(pt) : CCPoint(0, 0);
}

CCPoint CUIObject::OnconvertToNodeSpaceEX(std::vector<std::string>& path, CCPoint& pt) {
    CUIObject* node = FollowNames(this, path);
    return node ? node->convertToNodeSpace(pt) : CCPoint(0, 0);
}

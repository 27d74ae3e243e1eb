#include "UIState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "CCCommon.h"
#include "ClientNotice.h"
#include "UIEventRecord.h"
#include "UIObjectManager.h"
#include "core/Common.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"
#include "object/GameClock.h"
#include "object/Object_PlayerMySelf.h"
#include "res/DataBaseSystem.h"
#include "res/MyTextureCache.h"
#include "screens/guide/NGuideMgr.h"

namespace {

cocos2d::CCNode* FormNode(IForm* form) {
    return dynamic_cast<cocos2d::CCNode*>(form);
}

bool RecordedAndAllowed(UIEventEx* event, CUIState* screen) {
    CUIEventRecord* record = CUIEventRecord::shareUIEventRecord();
    record->RecordEvent(event, screen);
    return record->OnEvent(event, screen) == 1;
}

}  // namespace

// ---- life of the form ----

void CUIState::Initial(CUIObjectManager* manager, int stateId) {
    m_pManager = manager;
    m_nStateID = stateId;
}

void CUIState::Release() { HideForm(); }

void CUIState::ShowOrHideState(int stateId) {
    if (UIManager()) UIManager()->ShowOrHideState(stateId);
}

void CUIState::ShowState(int stateId) {
    if (UIManager()) UIManager()->ShowState(stateId);
}

void CUIState::HideState(int stateId) {
    if (UIManager()) UIManager()->HideState(stateId);
}

void CUIState::CreateForm(int formId) {
    if (m_pForm) return;
    const unsigned long long start = GetMSTime();
    const bool syncForm = formId == 1 || formId == 2 || formId == 3 || formId == 55 || formId == 121;
    const bool wasAsync = CMyTextureCache::m_isAsyncLoad;
    if (syncForm) CMyTextureCache::m_isAsyncLoad = false;
    IForm* form = UIFormFactory()->GetFormObject(this, formId);
    if (syncForm && wasAsync) CMyTextureCache::m_isAsyncLoad = true;
    m_pForm = form;
    if (!form) {
        cocos2d::CCLog("Create form failed");
        return;
    }
    cocos2d::CCLog("create form = %d time = %d", formId, (int)(GetMSTime() - start));
    m_nFormID = formId;
    // The screen keeps its form alive whether or not the UI layer exists yet.
    if (cocos2d::CCNode* node = FormNode(form)) {
        node->retain();
        CRenderSystem::AddSenceChild(SENCELAYER_UI, node);
    }
}

void CUIState::CreateForm() {
    if (!m_pForm) CreateForm(m_nFormID);
}

void CUIState::RemoveForm() {
    if (!m_pForm) return;
    IForm* form = m_pForm;
    m_pForm = nullptr;
    form->Release(nullptr);
    if (cocos2d::CCNode* node = FormNode(form)) {
        CRenderSystem::RemoveSenceLayer(SENCELAYER_UI, node, true);
        if (node->getParent()) node->removeFromParentAndCleanup(true);
        node->release();
    }
}

void CUIState::ShowForm() {
    if (!m_pForm) CreateForm(m_nFormID);
    if (!m_pForm) return;
    m_pForm->SetVisible(true);
}

void CUIState::HideForm() {
    if (m_pForm) m_pForm->SetVisible(false);
}

bool CUIState::IsFormShow() { return m_pForm && m_pForm->Visible(); }

void CUIState::ReStoreForm() {
    if (m_pForm) m_pForm->SaveFile();
}

void CUIState::ReLoadForm() {
    const bool visible = m_pForm && m_pForm->Visible();
    Release();
    RemoveForm();
    CreateForm(m_nFormID);
    if (visible)
        ShowForm();
    else
        HideForm();
}

void CUIState::OnClose(UIEventEx*) { HideForm(); }

void CUIState::OnShowEnd(UIEventEx* event) { NGuideMgr()->OnShowOrHideEndEvent(event, this); }

void CUIState::OnHideEnd(UIEventEx* event) { NGuideMgr()->OnShowOrHideEndEvent(event, this); }

int CUIState::OnEvent(std::string, SParam, SParam, SParam, SParam) { return 1; }

// ---- routing ----

int CUIState::ProcessEvent(UIEventEx* event) {
    if (!event) return EditLayout(event);
    switch (event->getEventID()) {
        case UIEVT_DIALOG_SHOW_END:
            if (RecordedAndAllowed(event, this)) OnShowEnd(event);
            return 1;
        case UIEVT_DIALOG_HIDE_END:
            if (RecordedAndAllowed(event, this)) OnHideEnd(event);
            return 1;
        case UIEVT_ERROR:
            if (RecordedAndAllowed(event, this)) OnError(event);
            return 1;
        case UIEVT_TOUCH_UP_NO_CTRL:
            if (RecordedAndAllowed(event, this)) OnTouchUpNoCtrl(event);
            return 1;
        case UIEVT_DIALOG_MOVED:
            OnDialogPosChange(event);
            return EditLayout(event);
        case UIEVT_DIALOG_HIDE:
        case 268:
            if (RecordedAndAllowed(event, this)) OnDialogClose(event);
            return 1;
        case UIEVT_KEY_BACK:
            if (RecordedAndAllowed(event, this)) OnKeyPadBack(event);
            return 1;
        case UIEVT_KEY_MENU:
            if (RecordedAndAllowed(event, this)) OnKeyPadMenu(event);
            return 1;
        default:
            return EditLayout(event);
    }
}

namespace {

void ExitBeforeHero() {
    // The platform side has no exit handling of its own here, so the exit box is asked.
    const std::string text = GetMsgBoxDescrib(74, SParam(), SParam(), SParam(), SParam(), SParam(), SParam(),
                                              SParam(), SParam(), SParam(), SParam());
    if (UIManager()) UIManager()->CreateMessageBox(74, text, SParam(), SParam(), SParam(), SParam());
}

}  // namespace

void CUIState::OnKeyPadBack(UIEventEx*) {
    if (GetHero()) {
        const int guide = NGuideMgr()->GetDoingGuideID();
        if (guide >= 1 && guide <= 63) return;
        if (UIManager()) UIManager()->ShowState(156);
        return;
    }
    ExitBeforeHero();
}

void CUIState::OnKeyPadMenu(UIEventEx*) {
    if (GetHero()) {
        if (UIManager()) UIManager()->ShowState(156);
        return;
    }
    ExitBeforeHero();
}

void CUIState::OnError(UIEventEx* event) {
    if (!event) return;
    for (UIEventEx* record = event; record->getParam(); record = record->getParam()) {
        UIEventEx* inner = record->getParam();
        if (inner->getParam()) continue;
        std::string text;
        if (const UIEventParamString* str = dynamic_cast<const UIEventParamString*>(inner))
            text = str->getString();
        else
            text = inner->getString();
        ShowClientNotice(GBKToUtf8(text));
        return;
    }
}

int CUIState::EditLayout(UIEventEx* event) {
    if (!m_pManager || !m_pManager->m_bEdit) return 0;
    if (event && event->getEventID() == UIEVT_TOUCH_UP_IN) {
        std::vector<std::string> path;
        for (UIEventEx* record = event; record && record->getParam(); record = record->getParam())
            path.push_back(record->getCtrlID());
        std::reverse(path.begin(), path.end());
        m_pManager->AddSelectedCtrl(m_nStateID, path);
    }
    return 1;
}

// ---- geometry and attributes ----

cocos2d::CCPoint CUIState::convertToWorldSpace(cocos2d::CCPoint pt, std::string n1, std::string n2,
                                               std::string n3, std::string n4, std::string n5) {
    if (!m_pForm) return cocos2d::CCPoint(0, 0);
    std::vector<std::string> path{n5, n4, n3, n2, n1};
    return m_pForm->convertToWorldSpaceEX(path, pt);
}

cocos2d::CCPoint CUIState::convertToNodeSpace(cocos2d::CCPoint pt, std::string n1, std::string n2,
                                              std::string n3, std::string n4, std::string n5) {
    if (!m_pForm) return cocos2d::CCPoint(0, 0);
    std::vector<std::string> path{n5, n4, n3, n2, n1};
    return m_pForm->convertToNodeSpaceEX(path, pt);
}

cocos2d::CCPoint CUIState::getRealOffset(std::string name) {
    return convertToWorldSpace(cocos2d::CCPoint(0, 0), name, "", "", "", "");
}

void CUIState::SetAttrParam(int attrib, SParam value, std::vector<std::string> names) {
    if (!m_pForm) return;
    std::vector<std::string> path(names.rbegin(), names.rend());
    if (attrib == ATTRIB_TEXT || attrib == ATTRIB_APPEND_TEXT) {
        std::vector<CTextLable> labels;
        FormatString(value, labels);
        if (value.GetType() != SPARAM_STRING) labels.assign(1, CTextLable());
        m_pForm->SetCtrlAttributeEX(path, (CTRL_ATTRIB)attrib, SParam(FormatString(labels)));
        return;
    }
    if (attrib == ATTRIB_EDIT_TEXT) {
        std::vector<CTextLable> labels;
        FormatString(value, labels);
        if (value.GetType() != SPARAM_STRING) labels.assign(1, CTextLable());
        for (CTextLable& label : labels) {
            std::vector<std::string> copy = path;
            m_pForm->SetCtrlAttributeEX(copy, (CTRL_ATTRIB)attrib, SParam(label));
        }
        return;
    }
    m_pForm->SetCtrlAttributeEX(path, (CTRL_ATTRIB)attrib, value);
}

SParam CUIState::GetAttr(int attrib, std::string n1, std::string n2, std::string n3, std::string n4,
                         std::string n5, std::string n6, std::string n7, std::string n8) {
    if (!m_pForm) return SParam();
    std::vector<std::string> path{n8, n7, n6, n5, n4, n3, n2, n1};
    return m_pForm->GetCtrlAttributeEX(path, (CTRL_ATTRIB)attrib);
}

// ---- game text ----

namespace {

// Values inserted into the markup must not break out of their quotes or forge elements.
std::string Escaped(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += c; break;
        }
    }
    return out;
}

std::string Quoted(const std::string& value) { return "\"" + Escaped(value) + "\""; }

// A text cell of a row, or null when the table's column is not text.
const char* TextCell(CDataBase* table, const DBC::FIELD* row, int column) {
    if (!table || !row || column >= table->GetFieldsNum()) return nullptr;
    if (table->GetDBCFile()->GetFieldType(column) != DBC::T_STRING) return nullptr;
    return row[column].pString;
}

std::string TableText(int tableId, int key, int column, bool convert) {
    if (!CGameProcedure::s_pDataBaseSystem) return std::string();
    CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(tableId);
    if (!table) return std::string();
    const char* text = TextCell(table, table->Search_Index_EQU(key), column);
    if (!text) return std::string();
    return convert ? GBKToUtf8(text) : std::string(text);
}

}  // namespace

void CUIState::FormatString(SParam param, std::vector<CTextLable>& out) {
    const std::string text = "{999" + (param.GetType() == SPARAM_STRING ? param.stdString() : std::string()) + "}";
    std::vector<CTextLable> stack;
    const size_t n = text.size();
    // Scans from the marker to the next comma or the last byte; returns the stop.
    auto scan = [&](size_t from) {
        size_t q = from + 1;
        while (q < n - 1 && text[q] != ',') ++q;
        return q;
    };
    auto continuation = [&]() {
        CTextLable style = stack.back();
        style.m_strText.clear();
        style.m_strID.clear();
        out.push_back(style);
    };
    auto appendByte = [&](char c) {
        if (!out.empty()) out.back().m_strText += c;
    };
    for (size_t p = 0; p < n; ++p) {
        const char c = text[p];
        switch (c) {
            case '{':
            case '[': {
                CTextLable run;
                run.m_strType = "Text";
                run.m_strColor = getColor(text.substr(p + 1, 3));
                if (c == '[') run.m_strUnderline = "true";
                out.push_back(run);
                stack.push_back(run);
                p += std::min<size_t>(3, n - 1 - p);
                break;
            }
            case '}':
            case ']':
                if (stack.empty()) {
                    cocos2d::CCLog("lableStack size Invalid, ");
                    return;
                }
                stack.pop_back();
                if (!stack.empty()) continuation();
                break;
            case '#': {
                if (stack.empty()) {
                    cocos2d::CCLog("ETextIdMark Invalid ");
                    return;
                }
                const size_t q = scan(p);
                const std::string id = text.substr(p + 1, q - p - 1);
                CTextLable link = stack.back();
                link.m_strType = "Text";
                link.m_strUnderline = "true";
                link.m_strText = getStringByID(id);
                link.m_strID = id;
                out.push_back(link);
                p = q;
                break;
            }
            case '&': {
                if (stack.empty()) {
                    cocos2d::CCLog("EAniBiaoji lableStack size Invalid, ");
                    return;
                }
                const size_t q = scan(p);
                CTextLable ani;
                ani.m_strType = "Ani";
                ani.m_strID = text.substr(p + 1, q - p - 1);
                out.push_back(ani);
                continuation();
                p = q;
                break;
            }
            case '|': {
                if (stack.empty()) {
                    cocos2d::CCLog("lableStack size Invalid, ");
                    return;
                }
                CTextLable pic;
                pic.m_strType = "Pic";
                if (p + 1 < n && (text[p + 1] == 'V' || text[p + 1] == 'v')) {
                    const size_t q = scan(p);
                    pic.m_strID = text.substr(p + 1, q - p - 1);
                    const size_t r = scan(q);
                    pic.m_strPic = getPicture(text.substr(q + 1, r - q - 1));
                    p = r;
                } else {
                    const size_t q = scan(p);
                    pic.m_strID = text.substr(p + 1, q - p - 1);
                    pic.m_strPic = getPicture(pic.m_strID);
                    p = q;
                }
                out.push_back(pic);
                continuation();
                break;
            }
            case '/':
                if (p + 1 < n && (text[p + 1] == '@' || text[p + 1] == 'M')) {
                    const size_t q = text.find('>', p);
                    p = q == std::string::npos ? n : q;
                } else {
                    appendByte(c);
                }
                break;
            case '<':
                if (p + 1 < n && text[p + 1] == '(') {
                    const size_t q = text.find(')', p);
                    p = q == std::string::npos ? n : q;
                }
                break;
            case '>':
            case '^':
                break;
            default:
                appendByte(c);
                break;
        }
    }
}

std::string CUIState::FormatString(std::vector<CTextLable>& elements) {
    std::string out;
    for (const CTextLable& e : elements) {
        if (e.m_strType == "Text") {
            if (e.m_strText.empty()) continue;
            out += "<Text id=" + Quoted(e.m_strID) + "color=" + Quoted(e.m_strColor) + "size=" + Quoted(e.m_strSize) +
                   "name=" + Quoted(e.m_strFace) + "underline=" + Quoted(e.m_strUnderline) +
                   "text=" + Quoted(e.m_strText) + "/> ";
        } else if (e.m_strType == "Pic") {
            out += "<Pic id=" + Quoted(e.m_strID) + " pic=" + Quoted(e.m_strPic) + " height=" + Quoted(e.m_strHeight) +
                   " />";
        } else if (e.m_strType == "Ani") {
            out += "<Ani id=" + Quoted(e.m_strID) + " anipath=" + Quoted(e.m_strAniPath) +
                   " aniname=" + Quoted(e.m_strPic) + " aniframes=" + Quoted(e.m_strAniFrames) +
                   " anispeed=" + Quoted(e.m_strAniSpeed) + " anitimes=" + Quoted(e.m_strAniTimes) +
                   " isaniplay=" + Quoted(e.m_strAniTimes) + " height=" + Quoted(e.m_strHeight) + " />";
        }
    }
    return out;
}

int CUIState::LogicCharCount(std::vector<CTextLable>& elements) {
    int count = 0;
    for (const CTextLable& e : elements) {
        if (e.m_strType == "Pic" || e.m_strType == "Ani") {
            count += 2;
        } else if (e.m_strType == "Text") {
            for (unsigned char b : e.m_strText) count += (b & 0xC0) == 0x80 ? 0 : (b & 0xC0) == 0xC0 ? 2 : 1;
        } else {
            cocos2d::CCLog(" Invalid text lable type %s", e.m_strType.c_str());
        }
    }
    return count;
}

int CUIState::GetLogicCharCount(std::string text) {
    std::vector<CTextLable> elements;
    FormatString(SParam(text), elements);
    return LogicCharCount(elements);
}

std::string CUIState::tostring(int value, int width, char fill) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", value);
    std::string s = buf;
    if (width >= 1 && (int)s.size() < width) s.insert(0, (size_t)(width - (int)s.size()), fill);
    return s;
}

std::string CUIState::tostring(long long value, int width, char fill) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", value);
    std::string s = buf;
    if (width >= 1 && (int)s.size() < width) s.insert(0, (size_t)(width - (int)s.size()), fill);
    return s;
}

std::string getStringByID(std::string id) {
    if (id.size() <= 1) return std::string();
    const std::string rest = id.substr(1);
    switch (id[0]) {
        case '1': {
            const int n = std::atoi(rest.c_str());
            int table = 0;
            if (n >= 0 && n <= 10000000)
                table = 205;
            else if (n >= 10000001 && n <= 60000000)
                table = 201;
            else if (n >= 80000001 && n <= 90000000)
                table = 1008;
            if (!table) {
                cocos2d::CCLog(" npc template ID = %d ", n);
                return std::string();
            }
            return TableText(table, n, 3, true);
        }
        case '2':
            return TableText(3000, std::atoi(rest.c_str()), 1, true);
        case '4':
            return id.size() > 2 ? id.substr(2) : std::string();
        case '6':
            return GBKToUtf8("{\xD2\xBB\xB6\xCE\xC9\xF9\xD2\xF4\xCE\xC4\xBC\xFE}");
        case '3':
        case '5':
        case '7':
            // Equipment, expression and item links are read by the chat screens, not built yet.
            cocos2d::CCLog("link kind %c has no reader yet", id[0]);
            return std::string();
        default:
            return id;
    }
}

std::string getPicture(std::string id) { return TableText(5078, std::atoi(id.c_str()), 1, false); }

#include "CtrlDef.h"

#include <rapidxml/rapidxml.hpp>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "DefCtrlMgr.h"
#include "Form.h"
#include "UIObject.h"
#include "UIObjectFactory.h"
#include "UITypeDefineMgr.h"
#include "UIXml.h"

USING_NS_CC;

// Nesting deeper than this is taken for a damaged file.
static const int kMaxDepth = 64;

CFont::CFont() : FontName(CUIObject::s_UIDefualtFontName) {}

// ---------------------------------------------------------------- element names

namespace {

struct TypeName {
    const char* name;
    int type;
};

const TypeName kTypeNames[] = {
    {"Form", 0},         {"Dialog", 1},          {"Button", 2},     {"Static", 3},
    {"EditBox", 4},      {"Animate", 5},         {"ScrollView", 6}, {"ScrollList", 7},
    {"List", 8},         {"ListItem", 9},        {"ListNode", 10},  {"DownBoxItem", 11},
    {"DownBoxNode", 12}, {"StaticText", 14},     {"Progress", 15},  {"CDTimer", 16},
    {"Slider", 17},      {"Switch", 18},         {"TextTTF", 19},   {"TextBM", 20},
    {"TextAtlas", 21},   {"Picture", 22},        {"DirSlider", 26}, {"ScrollBar", 27},
    {"AniStatic", 28},   {"Tooltip_Dialog", 29}, {"DownBox", 30},   {"BatchNode", 31},
    {"Card", 32},        {"Clipper", 33},        {"Stencil", 34},   {"RectTouch", 36},
    {"RollNum", 37},     {"NodeProgress", 38},
};

// ---------------------------------------------------------------- the Attribute element

enum FieldKind { kString, kBool, kFloat, kInt, kByte, kRotation, kLineDis, kPicLight };

struct Field {
    FieldKind kind;
    std::string CAttribute::*s = nullptr;
    bool CAttribute::*b = nullptr;
    float CAttribute::*f = nullptr;
    int CAttribute::*i = nullptr;
    unsigned char CAttribute::*u = nullptr;
};

Field S(std::string CAttribute::*m, FieldKind k = kString) {
    Field f{k};
    f.s = m;
    return f;
}
Field B(bool CAttribute::*m) {
    Field f{kBool};
    f.b = m;
    return f;
}
Field F(float CAttribute::*m, FieldKind k = kFloat) {
    Field f{k};
    f.f = m;
    return f;
}
Field I(int CAttribute::*m, FieldKind k = kInt) {
    Field f{k};
    f.i = m;
    return f;
}
Field U(unsigned char CAttribute::*m) {
    Field f{kByte};
    f.u = m;
    return f;
}

const std::unordered_map<std::string, Field>& AttributeFields() {
    typedef CAttribute A;
    static const std::unordered_map<std::string, Field> fields = {
        {"id", S(&A::id)},
        {"visible", B(&A::visible)},
        {"enable", B(&A::enable)},
        {"fx", B(&A::fx)},
        {"fy", B(&A::fy)},
        {"x", F(&A::x)},
        {"y", F(&A::y)},
        {"cx", F(&A::cx)},
        {"cy", F(&A::cy)},
        {"ax", F(&A::ax)},
        {"ay", F(&A::ay)},
        {"sx", F(&A::sx)},
        {"sy", F(&A::sy)},
        {"rotation", F(&A::rotation, kRotation)},
        {"piccolor", I(&A::piccolor)},
        {"piccx", F(&A::piccx)},
        {"piccy", F(&A::piccy)},
        {"capleft", F(&A::capleft)},
        {"capright", F(&A::capright)},
        {"capwidth", F(&A::capwidth)},
        {"caphight", F(&A::caphight)},
        {"spic", S(&A::spic)},
        {"spicx", F(&A::spicx)},
        {"spicy", F(&A::spicy)},
        {"spiccx", F(&A::spiccx)},
        {"spiccy", F(&A::spiccy)},
        {"scx", F(&A::scx)},
        {"scy", F(&A::scy)},
        {"scapleft", F(&A::scapleft)},
        {"scapright", F(&A::scapright)},
        {"scapwidth", F(&A::scapwidth)},
        {"scaphight", F(&A::scaphight)},
        {"caption", S(&A::caption)},
        {"pic", S(&A::pic)},
        {"piclight", S(&A::piclight, kPicLight)},
        {"textCursor", S(&A::textCursor)},
        {"scrollbarH", S(&A::scrollbarH)},
        {"scrollbarV", S(&A::scrollbarV)},
        {"scrollbarshowtype", I(&A::scrollbarshowtype)},
        {"textlimit", I(&A::textlimit)},
        {"textalignmentV", U(&A::textalignmentV)},
        {"textalignmentH", U(&A::textalignmentH)},
        {"scrolldir", U(&A::scrolldir)},
        {"scrolleventtype", U(&A::scrolleventtype)},
        {"iszoom", B(&A::iszoom)},
        {"iscartoon", B(&A::iscartoon)},
        {"isaniplay", B(&A::isaniplay)},
        {"singleline", B(&A::singleline)},
        {"edittype", I(&A::edittype)},
        {"aniid", I(&A::aniid)},
        {"aniplaytimes", I(&A::aniplaytimes)},
        {"staticframe", I(&A::staticframe)},
        {"postype", I(&A::postype)},
        {"delaytime", F(&A::delaytime)},
        {"effecttype", I(&A::effecttype)},
        {"growdown", B(&A::growdown)},
        {"growright", B(&A::growright)},
        {"maxwidth", F(&A::maxwidth)},
        {"maxheight", F(&A::maxheight)},
        {"chardis", I(&A::chardis)},
        {"linedis", I(&A::linedis, kLineDis)},
        {"contentdis", I(&A::contentdis)},
        {"progresspath", S(&A::progresspath)},
        {"progresstype", U(&A::progresstype)},
        {"sliderbg", S(&A::sliderbg)},
        {"silderprogress", S(&A::silderprogress)},
        {"sliderthum", S(&A::sliderthum)},
        {"slidervalue", F(&A::slidervalue)},
        {"silderdis", I(&A::silderdis)},
        {"sildertime", I(&A::sildertime)},
        {"minimum", F(&A::minimum)},
        {"maximum", F(&A::maximum)},
        {"switchtype", I(&A::switchtype)},
        {"layer", I(&A::layer)},
        {"swallow", B(&A::swallow)},
        {"enabledrag", B(&A::enabledrag)},
        {"touchenable", B(&A::touchenable)},
        {"relationani", B(&A::relationani)},
        {"nohighlight", B(&A::nohighlight)},
        {"noselect", B(&A::noselect)},
        {"nodisable", B(&A::nodisable)},
        {"enablelongtouch", B(&A::enablelongtouch)},
        {"enabledoublleclick", B(&A::enabledoublleclick)},
        {"paramint", I(&A::paramint)},
        {"isstar", B(&A::isstar)},
        {"alpha", U(&A::alpha)},
        {"anitype", U(&A::anitype)},
        {"cursor", B(&A::cursor)},
        {"funcdesc", S(&A::funcdesc)},
        {"tw", F(&A::tw)},
        {"th", F(&A::th)},
        {"tx", F(&A::tx)},
        {"ty", F(&A::ty)},
        {"interval", I(&A::interval)},
    };
    return fields;
}

// A number as atoi and atof read it: true when at least one digit starts the text.
bool LooksNumeric(const char* v) {
    while (isspace((unsigned char)*v)) ++v;
    if (*v == '+' || *v == '-') ++v;
    if (*v == '.') ++v;
    return isdigit((unsigned char)*v) != 0;
}

std::string NodeName(xml_node* node) {
    return node ? std::string(node->name(), node->name_size()) : std::string();
}
std::string AttrName(rapidxml::xml_attribute<char>* a) {
    return std::string(a->name(), a->name_size());
}
std::string AttrValue(rapidxml::xml_attribute<char>* a) {
    return std::string(a->value(), a->value_size());
}

using uixml::FirstElement;
using uixml::NextElement;

// Names from the type definitions stand for their values.
std::string Defined(const std::string& value) {
    std::string v = CUITypeDefineMgr::sharedUITypeDefineMgr()->GetDefineValue(value.c_str());
    return v.empty() ? value : v;
}

}  // namespace

int CCtrlDef::CtrlTypeByName(const char* name) {
    if (!name) return -1;
    for (const TypeName& t : kTypeNames)
        if (strcmp(t.name, name) == 0) return t.type;
    return -1;
}

// ---------------------------------------------------------------- the tree

CCtrlDef::CCtrlDef() {}

CCtrlDef::CCtrlDef(int type) : m_nCtrlType(type) {}

CCtrlDef::~CCtrlDef() {
    clearChildren();
}

void CCtrlDef::clearChildren() {
    for (CCtrlDef* c : m_vecChildDef) delete c;
    m_vecChildDef.clear();
}

void CCtrlDef::init(CCtrlDef& src) {
    if (&src == this) return;
    m_nCtrlType = src.m_nCtrlType;
    m_Attr = src.m_Attr;
    m_Font = src.m_Font;
    // src may sit inside our own subtree: copy its children before dropping ours.
    std::vector<CCtrlDef*> copies;
    for (CCtrlDef* c : src.m_vecChildDef) {
        if (!c) continue;
        CCtrlDef* copy = new CCtrlDef();
        copy->init(*c);
        copies.push_back(copy);
    }
    clearChildren();
    for (CCtrlDef* copy : copies) addChild(*copy);
}

void CCtrlDef::addChild(CCtrlDef& child) {
    child.m_pParentDef = this;
    m_vecChildDef.push_back(&child);
}

bool CCtrlDef::isAncestorOrSelf(const CCtrlDef* def) const {
    for (const CCtrlDef* d = this; d; d = d->m_pParentDef)
        if (d == def) return true;
    return false;
}

CCtrlDef* CCtrlDef::GetInheritCtrl(const char* name) {
    if (!name) return nullptr;
    for (size_t i = m_vecChildDef.size(); i-- > 0;) {
        if (!m_vecChildDef[i]) continue;
        if (CCtrlDef* found = m_vecChildDef[i]->GetInheritCtrl(name)) return found;
    }
    return m_Attr.id == name ? this : nullptr;
}

// ---------------------------------------------------------------- parsing

bool CCtrlDef::Load(const char* path) {
    if (!path || !*path) {
        CCLog("empty node root %s\n", "");
        return false;
    }
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string full = files->fullPathForFilename(path);
    uixml::FileData file(full);
    if (!file) {
        CCLog("form file %s cannot be read", path);
        return false;
    }
    return LoadFromMemory(file.text(), file.size(), path);
}

bool CCtrlDef::LoadFromMemory(const char* text, size_t size, const char* name) {
    const char* label = name ? name : "";
    // The file's root, the controls down to kMaxDepth, and their Attribute and Font elements. A
    // deeper file is refused whole before the parser recurses into it.
    if (!uixml::NestingWithin(text, size, kMaxDepth + 3)) {
        CCLog("parase error %s\n", label);
        CCLog("form nesting deeper than %d in %s; the file is refused", kMaxDepth, label);
        return false;
    }
    uixml::Document parsed;
    std::string error;
    if (!parsed.Parse(text, size, error)) {
        CCLog("parase error %s\n", label);
        CCLog("form file %s is not well-formed: %s", label, error.c_str());
        return false;
    }
    xml_node* root = FirstElement(parsed.doc());
    if (!root) {
        CCLog("empty node root %s\n", label);
        return false;
    }
    xml_node* first = FirstElement(root);
    if (!first) {
        CCLog("empty child node %s \n", NodeName(root).c_str());
        return false;
    }
    if (!ParaseNode(first)) {
        CCLog("parase error %s\n", label);
        return false;
    }
    return true;
}

int CCtrlDef::ParaseNode(xml_node* node) {
    return paraseNode(node, 0);
}

int CCtrlDef::paraseNode(xml_node* node, int depth) {
    if (!node) {
        CCLog("NULL Node\n");
        return 0;
    }
    if (depth > kMaxDepth) {
        CCLog("form nesting deeper than %d at %s; the rest is dropped", kMaxDepth, NodeName(node).c_str());
        return 0;
    }
    std::string name = NodeName(node);
    int type = CtrlTypeByName(name.c_str());
    if (type >= 0) {
        m_nCtrlType = type;
    } else {
        if (!CDefCtrlMgr::sharedDefCtrlMgr()->GetCtrlDef(name.c_str(), *this)) {
            CCLog("no ctrl %s", name.c_str());
            return 0;
        }
        m_bInherit = true;
    }

    for (rapidxml::xml_attribute<char>* a = node->first_attribute(); a; a = a->next_attribute()) {
        std::string key = AttrName(a);
        bool inherit = key == "inherit";
        if (!inherit && key != "copyattr") continue;
        std::string value = AttrValue(a);
        CCtrlDef* root = this;
        while (root->m_pParentDef) root = root->m_pParentDef;
        CCtrlDef* found = root->GetInheritCtrl(value.c_str());
        if (!found) {
            CCLog("%s of %s: no control %s to copy", key.c_str(), name.c_str(), value.c_str());
            continue;
        }
        if (inherit) {
            if (found != this && isAncestorOrSelf(found)) {
                CCLog("inherit of %s names its own container %s; passed over", name.c_str(), value.c_str());
                continue;
            }
            init(*found);
            m_bInherit = true;
        } else {
            m_Attr = found->m_Attr;
            m_Font = found->m_Font;
        }
        break;
    }

    for (xml_node* child = FirstElement(node); child; child = NextElement(child)) {
        std::string cname = NodeName(child);
        if (cname == "Attribute") {
            if (!ParaseAttr(child)) CCLog("ParaseAttr faild %s", name.c_str());
        } else if (cname == "Font") {
            if (!ParaseFont(child)) CCLog("ParaseFont faild %s", name.c_str());
        } else if (!m_bInherit) {
            CCtrlDef* def = new CCtrlDef();
            addChild(*def);
            def->paraseNode(child, depth + 1);
        }
    }
    return 1;
}

int CCtrlDef::ParaseAttr(xml_node* node) {
    if (!node) {
        CCLog(" NULL Node\n");
        return 0;
    }
    const auto& fields = AttributeFields();
    for (rapidxml::xml_attribute<char>* a = node->first_attribute(); a; a = a->next_attribute()) {
        std::string key = AttrName(a);
        auto it = fields.find(key);
        if (it == fields.end()) continue;
        std::string value = AttrValue(a);
        const Field& f = it->second;
        bool numeric = f.kind != kString && f.kind != kPicLight && f.kind != kBool;
        if (numeric && !LooksNumeric(value.c_str()))
            CCLog("bad value %s=\"%s\" in %s; 0 is used", key.c_str(), value.c_str(), m_Attr.id.c_str());
        switch (f.kind) {
            case kString:
                m_Attr.*(f.s) = value;
                break;
            case kPicLight:
                m_Attr.*(f.s) = value;
                m_Attr.nohighlight = false;
                break;
            case kBool:
                if (value != "true" && value != "false")
                    CCLog("bad value %s=\"%s\" in %s; false is used", key.c_str(), value.c_str(),
                          m_Attr.id.c_str());
                m_Attr.*(f.b) = value == "true";
                break;
            case kFloat:
                m_Attr.*(f.f) = (float)atof(value.c_str());
                break;
            case kRotation:
                m_Attr.*(f.f) = (float)atoi(value.c_str());
                break;
            case kInt:
                m_Attr.*(f.i) = atoi(value.c_str());
                break;
            case kLineDis:
                m_Attr.*(f.i) = (int)(atoi(value.c_str()) * 0.3);
                break;
            case kByte:
                m_Attr.*(f.u) = (unsigned char)atoi(value.c_str());
                break;
        }
    }
    return 1;
}

int CCtrlDef::ParaseFont(xml_node* node) {
    if (!node) {
        CCLog("空的Node\n");
        return 0;
    }
    for (rapidxml::xml_attribute<char>* a = node->first_attribute(); a; a = a->next_attribute()) {
        std::string key = AttrName(a);
        std::string value = AttrValue(a);
        if (key == "FontName") {
            m_Font.FontName = Defined(value);
        } else if (key == "FontStyle") {
            m_Font.FontStyle = value == "ATLAS" ? 2 : value == "BM" ? 3 : 1;
        } else if (key == "FontColor" || key == "FontSize") {
            std::string v = Defined(value);
            if (!LooksNumeric(v.c_str()))
                CCLog("bad value %s=\"%s\" in %s; 0 is used", key.c_str(), v.c_str(), m_Attr.id.c_str());
            if (key == "FontColor")
                m_Font.FontColor = atoi(v.c_str());
            else
                m_Font.FontSize = (unsigned char)atoi(v.c_str());
        } else if (key == "strokesize" || key == "strokecolor") {
            if (!LooksNumeric(value.c_str()))
                CCLog("bad value %s=\"%s\" in %s; 0 is used", key.c_str(), value.c_str(), m_Attr.id.c_str());
            if (key == "strokesize")
                m_Font.strokesize = (float)atof(value.c_str());
            else
                m_Font.strokecolor = atoi(value.c_str());
        } else {
            CCLog(" invalid font key \n");
        }
    }
    return 1;
}

// ---------------------------------------------------------------- building controls

// Rows and items of lists and drop-down boxes: their owners build them.
static bool IsRowTemplate(int type) {
    return type >= 9 && type <= 12;
}

CForm* CCtrlDef::Create(CState* state) {
    CUIObject* obj = CUIObjectFactory::GetControl(0);
    CForm* form = dynamic_cast<CForm*>(obj);
    if (!form) {
        if (obj) obj->release();
        return nullptr;
    }
    form->Init(state);
    form->SaveDefine(this);
    form->autorelease();
    form->Create(nullptr, *this, true);
    for (CCtrlDef* child : m_vecChildDef)
        if (child && !IsRowTemplate(child->m_nCtrlType)) child->CreateObject(form);
    form->CreateEnd(nullptr, *this);
    return form;
}

CUIObject* CCtrlDef::CreateObject(CUIObject* parent, bool, CForm*) {
    CUIObject* ctrl = CUIObjectFactory::GetControl(m_nCtrlType);
    if (!ctrl) {
        // Type -1 is an element the parser already reported.
        if (m_nCtrlType != -1) CCLog("no control class for type %d (%s)", m_nCtrlType, m_Attr.id.c_str());
        return nullptr;
    }
    ctrl->SaveDefine(this);
    ctrl->autorelease();
    if (parent) parent->AddChild(ctrl);
    ctrl->Create(parent, *this, true);
    if (m_nCtrlType != 11 && m_nCtrlType != 12 && m_nCtrlType != 30) {
        for (CCtrlDef* child : m_vecChildDef)
            if (child && !IsRowTemplate(child->m_nCtrlType)) child->CreateObject(ctrl);
    }
    ctrl->CreateEnd(parent, *this);
    return ctrl;
}

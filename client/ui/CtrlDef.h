// Control definitions: what a form file (or a control template) says about one control, its
// settings, its font and its nested controls; the parser of the form files and the building of
// live controls from a definition tree.
#pragma once

#include <string>
#include <vector>

#include "CCObject.h"

namespace rapidxml {
template <class Ch>
class xml_node;
}
typedef rapidxml::xml_node<char> xml_node;

class CUIObject;
class CForm;
class CState;

// The settings of the Attribute element, one field per XML attribute, named after it.
class CAttribute {
public:
    std::string id;
    bool visible = false;
    bool enable = true;
    bool fx = false;
    bool fy = false;
    float x = 0, y = 0;
    float cx = 0, cy = 0;
    float ax = 0, ay = 0;
    float sx = 1, sy = 1;
    float rotation = 0;
    int piccolor = -1;
    float piccx = 0, piccy = 0;
    float capleft = 0, capright = 0, capwidth = 0, caphight = 0;
    std::string spic;
    float spicx = 0, spicy = 0;
    float spiccx = 0, spiccy = 0;
    float scx = 0, scy = 0;
    float scapleft = 0, scapright = 0, scapwidth = 0, scaphight = 0;
    std::string caption;
    std::string pic = "ArtRes/tousle/alpha.png";
    std::string piclight;
    std::string textCursor;
    std::string scrollbarH, scrollbarV;
    int scrollbarshowtype = 1;
    int textlimit = 16;
    unsigned char textalignmentV = 2;
    unsigned char textalignmentH = 0;
    unsigned char scrolldir = 1;
    unsigned char scrolleventtype = 0;
    bool iszoom = true;
    bool iscartoon = false;
    bool isaniplay = false;
    bool singleline = false;
    int edittype = 0;
    int aniid = -1;
    int aniplaytimes = 0;
    int staticframe = -1;
    int postype = 0;
    float delaytime = 0;
    int effecttype = 0;
    bool growdown = false, growright = false;
    float maxwidth = 0, maxheight = 0;
    int chardis = 2;
    int linedis = 1;
    int contentdis = 1;
    std::string progresspath = "ArtRes/tousle/progresspath.png";
    unsigned char progresstype = 0;
    std::string sliderbg = "ArtRes/tousle/alpha.png";
    std::string silderprogress = "ArtRes/tousle/alpha.png";
    std::string sliderthum = "ArtRes/tousle/alpha.png";
    float slidervalue = 0.5f;
    int silderdis = 20;
    int sildertime = 100;
    float minimum = 0, maximum = 1;
    int switchtype = 0;
    int layer = 2;
    bool swallow = true;
    bool enabledrag = false;
    bool touchenable = true;
    bool relationani = false;
    bool nohighlight = true;
    bool noselect = true;
    bool nodisable = false;
    bool enablelongtouch = false;
    bool enabledoublleclick = false;
    int paramint = -1;
    bool isstar = false;
    unsigned char alpha = 255;
    unsigned char anitype = 1;
    bool cursor = false;
    std::string funcdesc;
    float tw = 0, th = 0, tx = 0, ty = 0;
    int interval = 0;
};

// The font of the Font element.
class CFont {
public:
    CFont();
    std::string FontName;
    int FontColor = 16777215;  // decimal-packed RRRGGGBBB
    int FontStyle = 1;         // 1 TrueType, 2 character atlas, 3 bitmap font
    unsigned char FontSize = 14;
    float strokesize = 0;
    int strokecolor = 0;
};

class CCtrlDef : public cocos2d::CCObject {
public:
    CCtrlDef();
    explicit CCtrlDef(int type);
    ~CCtrlDef() override;
    CCtrlDef(const CCtrlDef&) = delete;
    CCtrlDef& operator=(const CCtrlDef&) = delete;

    // Makes this a deep copy of src (type, settings, font, nested definitions).
    void init(CCtrlDef& src);
    // Appends child (taking ownership) and sets its parent.
    void addChild(CCtrlDef& child);

    // Reads one XML file into this definition; true on success.
    bool Load(const char* path);
    // The same from text in memory (the text is copied); name is for the log.
    bool LoadFromMemory(const char* text, size_t size, const char* name);
    int ParaseNode(xml_node* node);
    int ParaseAttr(xml_node* node);
    int ParaseFont(xml_node* node);

    // The definition of that id in this subtree, deepest and latest first, this one last.
    CCtrlDef* GetInheritCtrl(const char* name);

    // Builds the form of a screen from this root definition.
    CForm* Create(CState* state);
    // Builds one control and its subtree under parent.
    CUIObject* CreateObject(CUIObject* parent, bool flag = false, CForm* form = nullptr);

    // The control type of an element name; -1 for a name that is no control element.
    static int CtrlTypeByName(const char* name);

    CCtrlDef* m_pParentDef = nullptr;
    int m_nCtrlType = -1;
    CAttribute m_Attr;
    CFont m_Font;
    std::vector<CCtrlDef*> m_vecChildDef;
    // A copy of another definition (inherit or template): its nested elements are not read.
    bool m_bInherit = false;

private:
    void clearChildren();
    bool isAncestorOrSelf(const CCtrlDef* def) const;
    int paraseNode(xml_node* node, int depth);
};

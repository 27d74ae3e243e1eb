#include "UIDefine.h"

#include <cstring>

// ---------------------------------------------------------------- CTextLable

CTextLable::CTextLable()
    : m_strUnderline("false"), m_strCode("000"), m_strColor("0"), m_strSize("0"), m_strHeight("0") {}

// Arrays filled by us are always terminated; one read from elsewhere may not be.
template <size_t N>
static std::string FromArray(const char (&a)[N]) {
    return std::string(a, strnlen(a, N));
}

template <size_t N>
static void ToArray(char (&a)[N], const std::string& s) {
    size_t n = s.size() < N - 1 ? s.size() : N - 1;
    memcpy(a, s.data(), n);
    a[n] = 0;
}

CTextLable::CTextLable(const CSynTextLable& syn)
    : m_strType(FromArray(syn.m_strType)),
      m_strUnderline(FromArray(syn.m_strUnderline)),
      m_strCode(FromArray(syn.m_strCode)),
      m_strColor(FromArray(syn.m_strColor)),
      m_strSize(FromArray(syn.m_strSize)),
      m_strFace(FromArray(syn.m_strFace)),
      m_strText(FromArray(syn.m_strText)),
      m_strID(FromArray(syn.m_strID)),
      m_strAniPath(FromArray(syn.m_strAniPath)),
      m_strPic(FromArray(syn.m_strPic)),
      m_strAniFrames(FromArray(syn.m_strAniFrames)),
      m_strAniSpeed(FromArray(syn.m_strAniSpeed)),
      m_strAniTimes(FromArray(syn.m_strAniTimes)),
      m_strHeight(FromArray(syn.m_strHeight)) {}

// ---------------------------------------------------------------- SParam

void SParam::clearValue() {
    memset(m_Value, 0, sizeof(m_Value));
    m_bLable = false;
}

SParam::SParam() : m_nType(SPARAM_INT) {
    clearValue();
}

SParam::SParam(int value) : m_nType(SPARAM_INT) {
    clearValue();
    memcpy(m_Value, &value, sizeof(value));
}

SParam::SParam(float value) : m_nType(SPARAM_FLOAT) {
    clearValue();
    memcpy(m_Value, &value, sizeof(value));
}

SParam::SParam(double value) : SParam((float)value) {}

SParam::SParam(bool value) : m_nType(SPARAM_BOOL) {
    clearValue();
    m_Value[0] = value ? 1 : 0;
}

SParam::SParam(const std::string& value) : m_strValue(value), m_nType(SPARAM_STRING) {
    clearValue();
}

SParam::SParam(const char* value) : m_strValue(value ? value : ""), m_nType(SPARAM_STRING) {
    clearValue();
}

SParam::SParam(const cocos2d::CCPoint& value) : m_nType(SPARAM_POINT) {
    clearValue();
    float v[2] = {value.x, value.y};
    memcpy(m_Value, v, sizeof(v));
}

SParam::SParam(const CSize& value) : m_nType(SPARAM_POINT) {
    clearValue();
    float v[2] = {value.width, value.height};
    memcpy(m_Value, v, sizeof(v));
}

SParam::SParam(void* value) : m_nType(SPARAM_POINTER) {
    clearValue();
    memcpy(m_Value, &value, sizeof(value));
}

SParam::SParam(const void* value) : SParam(const_cast<void*>(value)) {}

SParam::SParam(const CRect& value) : m_nType(SPARAM_RECT) {
    clearValue();
    float v[4] = {value.origin.x, value.origin.y, value.size.width, value.size.height};
    memcpy(m_Value, v, sizeof(v));
}

SParam::SParam(CTextLable& value) : m_nType(SPARAM_RECT) {
    Init(value);
}

SParam::SParam(long long value) : m_nType(SPARAM_INT64) {
    clearValue();
    memcpy(m_Value, &value, sizeof(value));
}

SParam::SParam(const CBNode& value) : m_nType(SPARAM_BNODE) {
    clearValue();
    memcpy(m_Value, &value, sizeof(value));
}

SParam::SParam(const SParam& other)
    : m_strValue(other.m_strValue), m_nType(other.m_nType), m_bLable(other.m_bLable) {
    memcpy(m_Value, other.m_Value, sizeof(m_Value));
}

SParam& SParam::operator=(const SParam& other) {
    if (this == &other) return *this;
    m_strValue = other.m_strValue;
    m_nType = other.m_nType;
    m_bLable = other.m_bLable;
    memcpy(m_Value, other.m_Value, sizeof(m_Value));
    return *this;
}

void SParam::Init(CTextLable& value) {
    m_strValue.clear();
    clearValue();
    m_nType = SPARAM_RECT;
    m_bLable = true;
    CSynTextLable syn;
    memset(&syn, 0, sizeof(syn));
    ToArray(syn.m_strType, value.m_strType);
    ToArray(syn.m_strUnderline, value.m_strUnderline);
    ToArray(syn.m_strCode, value.m_strCode);
    ToArray(syn.m_strColor, value.m_strColor);
    ToArray(syn.m_strSize, value.m_strSize);
    ToArray(syn.m_strFace, value.m_strFace);
    ToArray(syn.m_strText, value.m_strText);
    ToArray(syn.m_strID, value.m_strID);
    ToArray(syn.m_strAniPath, value.m_strAniPath);
    ToArray(syn.m_strPic, value.m_strPic);
    ToArray(syn.m_strAniFrames, value.m_strAniFrames);
    ToArray(syn.m_strAniSpeed, value.m_strAniSpeed);
    ToArray(syn.m_strAniTimes, value.m_strAniTimes);
    ToArray(syn.m_strHeight, value.m_strHeight);
    memcpy(m_Value, &syn, sizeof(syn));
}

int SParam::GetInt() const {
    if (m_nType != SPARAM_INT && m_nType != SPARAM_INT64) return 0;
    int v;
    memcpy(&v, m_Value, sizeof(v));  // the low word comes first in a 64-bit value
    return v;
}

float SParam::GetFloat() const {
    if (m_nType != SPARAM_FLOAT) return 0.0f;
    float v;
    memcpy(&v, m_Value, sizeof(v));
    return v;
}

bool SParam::GetBool() const {
    return m_nType == SPARAM_BOOL && m_Value[0] != 0;
}

cocos2d::CCPoint SParam::GetPoint() const {
    if (m_nType != SPARAM_POINT) return cocos2d::CCPoint(0, 0);
    float v[2];
    memcpy(v, m_Value, sizeof(v));
    return cocos2d::CCPoint(v[0], v[1]);
}

CSize SParam::GetSize() const {
    cocos2d::CCPoint p = GetPoint();
    return CSize(p.x, p.y);
}

void* SParam::GetPointer() const {
    if (m_nType != SPARAM_POINTER) return nullptr;
    void* v;
    memcpy(&v, m_Value, sizeof(v));
    return v;
}

long long SParam::GetInt64() const {
    if (m_nType == SPARAM_INT) return (long long)GetInt();
    if (m_nType != SPARAM_INT64) return 0;
    long long v;
    memcpy(&v, m_Value, sizeof(v));
    return v;
}

CBNode SParam::GetBNode() const {
    CBNode node;
    if (m_nType != SPARAM_BNODE) {
        memset(&node, 0, sizeof(node));
        return node;
    }
    memcpy(&node, m_Value, sizeof(node));
    node.m_szName[sizeof(node.m_szName) - 1] = 0;
    return node;
}

std::string SParam::stdString() const {
    return m_nType == SPARAM_STRING ? m_strValue : std::string();
}

CTextLable SParam::TextLable() const {
    if (m_nType != SPARAM_RECT || !m_bLable) return CTextLable();
    CSynTextLable syn;
    memcpy(&syn, m_Value, sizeof(syn));
    return CTextLable(syn);
}

CRect SParam::ccRect() const {
    if (m_nType != SPARAM_RECT || m_bLable) return CRect(0, 0, 0, 0);
    float v[4];
    memcpy(v, m_Value, sizeof(v));
    return CRect(v[0], v[1], v[2], v[3]);
}

bool SParam::IsEqual(const SParam& other) const {
    if (m_nType != other.m_nType) return false;
    switch (m_nType) {
        case SPARAM_EMPTY:
            return true;
        case SPARAM_INT:
            return GetInt() == other.GetInt();
        case SPARAM_FLOAT:
            return GetFloat() == other.GetFloat();
        case SPARAM_BOOL:
            return GetBool() == other.GetBool();
        case SPARAM_STRING:
            return m_strValue == other.m_strValue;
        case SPARAM_INT64:
            return GetInt64() == other.GetInt64();
        default:
            return false;
    }
}

// ---------------------------------------------------------------- makers

cocos2d::CCPoint MakeCPoint(float x, float y) {
    return cocos2d::CCPoint(x, y);
}

CSize MakeCSize(float width, float height) {
    return CSize(width, height);
}

CRect MakeCRect(float x, float y, float width, float height) {
    return CRect(x, y, width, height);
}

CRect MakeCRect(const cocos2d::CCPoint& origin, const cocos2d::CCSize& size) {
    return CRect(origin.x, origin.y, size.width, size.height);
}

CBNode MakeCBNode(long long id, float x, float y, int color, std::string name) {
    CBNode node;
    memset(&node, 0, sizeof(node));
    node.m_lID = id;
    node.m_fX = x;
    node.m_fY = y;
    node.m_nColor = color;
    ToArray(node.m_szName, name);
    return node;
}

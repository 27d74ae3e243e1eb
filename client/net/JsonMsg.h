// Records with a positional body, carried on command 0xFF00: a message id and one row of
// typed values. A record class lists its members in its constructor, each with a name
// and a one-letter kind; from that list it builds, once per class, its letters and the
// format the packet codec needs, converts itself to a row and fills itself from one.
//
//   struct strExample : CJsonRecord<strExample, JSONID_strExample> {
//       int nLevel; char szName[32]; CJsonArrayList<strItem> m_arrItems;
//       strExample() {
//           RegistFormat(nLevel, "nLevel");         RegistValue(nLevel);
//           RegistFormat(szName, "szName");         RegistValue(szName);
//           RegistFormat(m_arrItems, "m_arrItems"); RegistValue(m_arrItems);
//       }
//   };
//
// Members travel in registration order; there are no names or tags on the wire.
#pragma once

#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "net/CJson.h"
#include "net/JsonMsgIds.h"

class CJsonBase;

class IJson {
public:
    virtual ~IJson() = default;
    virtual IJson* Init() { return this; }
};

// A nested list of records.
class IJsonArrayList {
public:
    virtual ~IJsonArrayList() = default;
    virtual CJSON* FormatToJSON_ROOT() = 0;
    virtual int Count() const = 0;
    virtual int Append() = 0;
    virtual int FormatChar(std::string& text) = 0;
    virtual CJsonBase* Element(long long index) = 0;
};

class CJsonBase : public IJson {
public:
    CJsonBase() = default;
    ~CJsonBase() override = default;
    // A record holds the addresses of its own fields: never copy one.
    CJsonBase(const CJsonBase&) = delete;
    CJsonBase& operator=(const CJsonBase&) = delete;

    CJSON_ARRAY* FormatToJsonArray();  // a new row, or null (no members, or a failure)
    virtual int GetID() const { return -1; }
    virtual int GetVarIndex(const char*) const { return -1; }
    virtual int GetFormat(int) const { return -1; }
    virtual int FormatChar(std::string& text);  // appends the record's group; 1 or 0
    virtual const char* FormatChar() { return ""; }
    virtual const char* szFormat() const { return ""; }
    int DeFormat(CJSON_ARRAY& row);  // 1 filled, 0 failed (members before the failure keep what they got)
    virtual void _RegistFormat(const char*, const char*) {}

    int MemberCount() const { return (int)m_members.size(); }

    void RegistValue(unsigned char& v) { v = 0; Add(&v, 0); }
    void RegistValue(int& v) { v = 0; Add(&v, 0); }
    void RegistValue(long long& v) { v = 0; Add(&v, 0); }
    void RegistValue(float& v) { v = 0; Add(&v, 0); }
    template <size_t N>
    void RegistValue(char (&text)[N]) {
        static_assert(N > 0, "text member needs room");
        text[0] = 0;
        Add(text, (int)N);
    }
    void RegistValue(IJsonArrayList& list) { Add(&list, 0); }

    void RegistFormat(unsigned char&, const char* name) { _RegistFormat("b", name); }
    void RegistFormat(int&, const char* name) { _RegistFormat("d", name); }
    void RegistFormat(long long&, const char* name) { _RegistFormat("l", name); }
    void RegistFormat(float&, const char* name) { _RegistFormat("f", name); }
    template <size_t N>
    void RegistFormat(char (&)[N], const char* name) { _RegistFormat("s", name); }
    void RegistFormat(IJsonArrayList&, const char* name) { _RegistFormat("j", name); }

    static short TagOfLetter(char letter);

private:
    struct Member {
        void* addr;
        int capacity;  // text members only
    };
    void Add(void* addr, int capacity) { m_members.push_back(Member{addr, capacity}); }

    std::vector<Member> m_members;
};

// The class-wide part of a record: its id, letters and name map.
template <class D, int ID>
class CJsonRecord : public CJsonBase {
public:
    static constexpr int m_ID = ID;
    static inline char m_szFormat[64] = {0};
    static inline std::map<std::string, int> m_varIndexMap;

    int GetID() const override { return m_ID; }
    const char* szFormat() const override { return m_szFormat; }
    int GetVarIndex(const char* name) const override {
        if (!name) return -1;
        auto it = m_varIndexMap.find(name);
        return it == m_varIndexMap.end() ? -1 : it->second;
    }
    int GetFormat(int position) const override {
        if (position < 0 || position > 63) return -1;
        return TagOfLetter(m_szFormat[position]);
    }
    void _RegistFormat(const char* letter, const char* name) override {
        if (!letter || !name) return;
        if (m_varIndexMap.count(name)) return;  // an earlier instance built the letters
        size_t n = strlen(m_szFormat);
        if (n > 63 || n + strlen(letter) > 63) return;
        strcat(m_szFormat, letter);
        m_varIndexMap[name] = (int)n;
    }
};

template <class T>
class CJsonArrayList : public IJsonArrayList {
public:
    explicit CJsonArrayList(int = 0) {}
    ~CJsonArrayList() override {
        for (T* e : m_items) delete e;
    }
    CJsonArrayList(const CJsonArrayList&) = delete;
    CJsonArrayList& operator=(const CJsonArrayList&) = delete;

    CJSON* FormatToJSON_ROOT() override {
        CJSON* table = JSON();
        if (!table) return nullptr;
        for (T* e : m_items) {
            CJSON_ARRAY* row = e->FormatToJsonArray();
            if (!row) {
                delete table;
                return nullptr;
            }
            table->AddArray(row);
        }
        return table;
    }
    int Count() const override { return (int)m_items.size(); }
    int Append() override {
        T* e = new (std::nothrow) T();
        if (!e) return -1;
        m_items.push_back(e);
        return (int)m_items.size() - 1;
    }
    int FormatChar(std::string& text) override { return m_prototype.FormatChar(text); }
    T* operator[](long long index) const {
        if (index < 0 || index >= (long long)m_items.size()) return nullptr;
        return m_items[(size_t)index];
    }
    CJsonBase* Element(long long index) override { return (*this)[index]; }

private:
    std::vector<T*> m_items;
    T m_prototype;  // only for the element class's group
};

// The message form of record T, as sent and received.
template <class T>
class CJSONMSG : public T {
public:
    using T::FormatChar;
    // "%d" for the id followed by the record's group; built once per message class.
    const char* FormatChar() override {
        static const std::string dumy = Build(*this);
        return dumy.c_str();
    }

private:
    static std::string Build(CJSONMSG& self) {
        std::string text = "%d";
        self.T::FormatChar(text);
        return text;
    }
};

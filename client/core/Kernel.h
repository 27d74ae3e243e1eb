// The kernel: a registry of classes (each described by a static class record) and a tree of
// named nodes. Systems and game objects are nodes created by class name under a path.
#pragma once

#include <list>
#include <map>
#include <string>

class tNode;

// The class record of a class that can live in the kernel's tree.
struct tClass {
    const char* szClassName;
    int nObjectSize;
    tNode* (*pfnCreateObject)();
    tClass* pBaseClass;
    tClass* pNextClass;

    // A new object of the class, named; null when the class cannot be created by name.
    tNode* CreateObject(const char* name);
};

// Declares the class record, the creator and GetClass of a kernel class.
#define KL_DECLARE_DYNAMIC(className)        \
public:                                      \
    static tClass m_class##className;        \
    static tNode* CreateObject();            \
    tClass* GetClass() const override

// Defines them; the creator makes a new object. baseRecord is the record IsKindOf counts as base.
#define KL_IMPLEMENT_DYNAMIC(className, baseRecord)                                                        \
    static const char sz##className[] = #className;                                                       \
    tClass className::m_class##className = {sz##className, (int)sizeof(className), &className::CreateObject, \
                                            baseRecord, nullptr};                                          \
    tNode* className::CreateObject() { return new className(); }                                          \
    tClass* className::GetClass() const { return &className::m_class##className; }

// As above for classes that cannot be created by name (the creator returns null).
#define KL_IMPLEMENT_VIRTUAL(className, baseRecord)                                                        \
    static const char sz##className[] = #className;                                                       \
    tClass className::m_class##className = {sz##className, (int)sizeof(className), &className::CreateObject, \
                                            baseRecord, nullptr};                                          \
    tNode* className::CreateObject() { return nullptr; }                                                  \
    tClass* className::GetClass() const { return &className::m_class##className; }

class tNode {
public:
    tNode();
    explicit tNode(const char* name);
    virtual ~tNode();

    tNode(const tNode&) = delete;
    tNode& operator=(const tNode&) = delete;

    virtual int GetChildNum() const { return (int)m_ChildBuf.size(); }
    virtual const std::string& GetNodeName() const { return m_strName; }
    virtual std::list<tNode*>& GetChildBuf() { return m_ChildBuf; }
    virtual tNode* GetParent() { return m_pParent; }
    virtual void Initial(void*) {}
    // Ticks the children from last to first; a child may remove itself while it ticks.
    virtual void Tick();
    virtual tNode* LookUpChild(const char* name);
    virtual void AddChild(tNode* child);
    virtual bool EraseChild(tNode* child);
    virtual void EraseAllChild();
    // Releases and deletes the whole subtree below this node.
    virtual void Release();
    virtual tClass* GetClass() const;

    static tClass m_classtNode;
    static tNode* CreateObject();

    void SetNodeName(const char* name) { m_strName = name ? name : ""; }

protected:
    std::string m_strName;
    std::list<tNode*> m_ChildBuf;
    tNode* m_pParent = nullptr;
};

class tKernel {
public:
    tKernel();
    virtual tNode* NewNode(const char* className, const char* path, const char* name);
    virtual tNode* NewNode(const char* className, tNode* parent, const char* name);
    virtual tNode* GetNode(const char* path);
    virtual ~tKernel();

    tKernel(const tKernel&) = delete;
    tKernel& operator=(const tKernel&) = delete;

    void ReisgerClass(tClass* record);
    tClass* OpenClass(const char* className);
    bool IsKindOf(const tClass* record, const tClass* wanted) const;

    tNode* GetRoot() { return &m_theRoot; }
    tClass* GetFirstClass() const { return m_pFirstClass; }

private:
    std::map<std::string, tClass*> m_ClassMap;
    tClass* m_pFirstClass = nullptr;
    tNode m_theRoot;
};

// The one kernel of the process, created on first use.
tKernel* theKernel();

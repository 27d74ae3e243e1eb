#include "Kernel.h"

#include <cstring>
#include <vector>

#include "Common.h"

static const char sztNode[] = "tNode";
tClass tNode::m_classtNode = {sztNode, (int)sizeof(tNode), &tNode::CreateObject, nullptr, nullptr};

tNode* tClass::CreateObject(const char* name) {
    if (!pfnCreateObject) return nullptr;
    tNode* node = pfnCreateObject();
    if (node) node->SetNodeName(name);
    return node;
}

// ---------------------------------------------------------------- tNode

tNode::tNode() {}

tNode::tNode(const char* name) : m_strName(name ? name : "") {}

tNode::~tNode() { tNode::Release(); }

tNode* tNode::CreateObject() { return new tNode(); }

tClass* tNode::GetClass() const { return &m_classtNode; }

void tNode::Tick() {
    if (m_ChildBuf.empty()) return;
    auto it = std::prev(m_ChildBuf.end());
    for (;;) {
        // Step back before ticking, so the ticked child may take itself out of the list.
        const bool first = it == m_ChildBuf.begin();
        auto front = first ? m_ChildBuf.end() : std::prev(it);
        (*it)->Tick();
        if (first) break;
        it = front;
    }
}

tNode* tNode::LookUpChild(const char* name) {
    if (!name) return nullptr;
    for (tNode* child : m_ChildBuf)
        if (child->GetNodeName() == name) return child;
    return nullptr;
}

void tNode::AddChild(tNode* child) {
    if (!child) return;
    child->m_pParent = this;
    m_ChildBuf.push_back(child);
}

bool tNode::EraseChild(tNode* child) {
    for (auto it = m_ChildBuf.begin(); it != m_ChildBuf.end(); ++it) {
        if (*it == child) {
            m_ChildBuf.erase(it);
            return true;
        }
    }
    return false;
}

void tNode::EraseAllChild() { m_ChildBuf.clear(); }

void tNode::Release() {
    if (m_ChildBuf.empty()) return;
    for (tNode* child : m_ChildBuf) {
        child->Release();
        delete child;
    }
    m_ChildBuf.clear();
}

// ---------------------------------------------------------------- tKernel

tKernel::tKernel() : m_theRoot("root") {}

tKernel::~tKernel() {}

void tKernel::ReisgerClass(tClass* record) {
    if (!record || !record->szClassName) return;
    // The same record registered again (a second start-up) only maps its name again: linking it
    // once more would close the list into a loop.
    for (const tClass* c = m_pFirstClass; c; c = c->pNextClass) {
        if (c == record) {
            m_ClassMap[record->szClassName] = record;
            return;
        }
    }
    record->pNextClass = m_pFirstClass;
    m_pFirstClass = record;
    m_ClassMap[record->szClassName] = record;
}

tClass* tKernel::OpenClass(const char* className) {
    if (!className) return nullptr;
    auto it = m_ClassMap.find(className);
    return it == m_ClassMap.end() ? nullptr : it->second;
}

bool tKernel::IsKindOf(const tClass* record, const tClass* wanted) const {
    if (!record || !wanted) return false;
    for (const tClass* c = record; c; c = c->pBaseClass)
        if (c == wanted) return true;
    return false;
}

tNode* tKernel::NewNode(const char* className, const char* path, const char* name) {
    tClass* record = OpenClass(className);
    std::vector<std::string> parts;
    QJU_ConvertStringToVector(path, parts, "\\/", true, true);
    tNode* current = &m_theRoot;
    for (const std::string& part : parts) {
        tNode* child = current->LookUpChild(part.c_str());
        if (!child) {
            child = new tNode(part.c_str());
            current->AddChild(child);
        }
        current = child;
    }
    if (!record) return nullptr;
    tNode* node = record->CreateObject(name);
    if (!node) return nullptr;
    current->AddChild(node);
    return node;
}

tNode* tKernel::NewNode(const char* className, tNode* parent, const char* name) {
    tClass* record = OpenClass(className);
    if (!record) return nullptr;
    tNode* node = record->CreateObject(name);
    if (!node) return nullptr;
    if (parent) parent->AddChild(node);
    return node;
}

tNode* tKernel::GetNode(const char* path) {
    std::vector<std::string> parts;
    if (QJU_ConvertStringToVector(path, parts, "\\/", true, true) == 0) return nullptr;
    tNode* current = &m_theRoot;
    for (const std::string& part : parts) {
        current = current->LookUpChild(part.c_str());
        if (!current) return nullptr;
    }
    return current;
}

tKernel* theKernel() {
    static tKernel kernel;
    return &kernel;
}

// CObject_Map: a game object with a render object built from a model name.
#pragma once

#include "Object_Phy.h"
#include "core/RenderObject.h"

class CObject_Map : public CObject_Phy {
    KL_DECLARE_DYNAMIC(CObject_Map);

public:
    // Render kinds: a static object loaded from the model name, or a dummy.
    enum { RENDER_STATIC = 1, RENDER_DUMMY = 3 };

    ~CObject_Map() override;

    virtual void SetVisible(bool visible);
    // Builds the render object by render kind (the previous one is released first).
    virtual void CreateRenderInterface(FUNC_LOADREPORT load, short a, short b, cocos2d::SEL_CallFuncNLL loaded,
                                       long long arg1, long long arg2);
    virtual void ReleaseRenderInterface();
    // Copies at most 260 bytes, always terminated.
    virtual void SetModelName(const char* name);
    virtual int GetNpcType() const { return -1; }
    virtual void SetNpcType(int) {}

    // Loads a static model at once into the existing render object, then places and shows it.
    void CreateRenderFromCache();
    void SetMapLayer(SENCELAYER layer);
    const char* GetModelName() const { return m_szModelName; }
    int GetRenderKind() const { return m_nRenderKind; }
    void SetRenderKind(int kind) { m_nRenderKind = kind; }

protected:
    int m_nMapA = -1, m_nMapB = -1, m_nMapC = 0;
    char m_szModelName[261] = {0};
    int m_nRenderKind = RENDER_STATIC;
};

// The bases of every game object: ids, position, facing, draw alpha and the render object.
// Least version: what the render objects and the procedures use; the object-model work completes
// them.
#pragma once

#include <string>
#include <vector>

#include "ccTypes.h"
#include "core/Common.h"
#include "core/Kernel.h"

class tEntityNode;

class tObject : public tNode {
    KL_DECLARE_DYNAMIC(tObject);
};

class CObject : public tObject {
    KL_DECLARE_DYNAMIC(CObject);

public:
    CObject();
    ~CObject() override;

    // Called once after the object is made.
    void Initial(void*) override {}

    int GetID() const { return m_ID; }
    void SetID(int id) { m_ID = id; }
    long long GetServerID() const { return m_ServerID; }
    void SetServerID(long long id) { m_ServerID = id; }

    const fVector3& GetPosition() const { return m_fvPosition; }
    // The position in scene coordinates: (x, current map pixel height - y, z).
    fVector3 GetOpenGLPosition() const;
    // Places the object at a map pixel position.
    virtual void SetPosition(const fVector3& pos) { m_fvPosition = pos; }

    // 0 up to 7 up-left, clockwise.
    int GetDirINT() const { return m_nDir; }
    virtual void SetDirINT(int dir) { m_nDir = dir; }

    // Draw alpha, 0 to 255; passed to the render object.
    virtual void SetAlpha(const char& alpha);
    int GetAlpha() const { return m_nAlpha; }

    tEntityNode* GetRenderInterface() const { return m_pRenderInterface; }
    // Takes over the render object (the previous one is destroyed).
    void SetRenderInterface(tEntityNode* node);

protected:
    int m_ID = -1;
    long long m_ServerID = -1;
    fVector3 m_fvPosition;
    int m_nDir = 4;
    int m_nAlpha = 255;
    tEntityNode* m_pRenderInterface = nullptr;
};

// The colour whose red, green and blue are the bytes 0xRR, 0xGG, 0xBB of rgb.
cocos2d::ccColor3B colorToccc3(int rgb);

// Tip texts on the main thread: kind 2 the scrolling notice bar; 1, 4 and 256 a client notice and
// a chat system line; others a chat line. Least version: logged and kept for the HUD.
void SendMsgTips(int kind, std::string text);
// The last tips (kind, text), oldest first, at most 64.
struct MsgTip {
    int kind;
    std::string text;
};
const std::vector<MsgTip>& RecentMsgTips();
void ClearRecentMsgTips();

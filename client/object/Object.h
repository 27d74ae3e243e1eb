// The bases of every game object: ids, enable flags, position, rotation, facing, draw alpha and
// the render object.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ccTypes.h"
#include "core/Common.h"
#include "core/Kernel.h"

class tEntityNode;
struct SCommand_Object;
struct SCommand_Mouse;
class tActionItem;

class tObject : public tNode {
    KL_DECLARE_DYNAMIC(tObject);
};

// The server id that stands for no object: a 32-bit -1 widened without its sign.
const long long INVALID_SERVER_ID = 4294967295LL;

class CObject : public tObject {
    KL_DECLARE_DYNAMIC(CObject);

public:
    // Enable flag bits.
    enum { OSF_VISIABLE = 1, OSF_RAY_QUERY = 4 };

    CObject();
    ~CObject() override;

    // With a record: position from the three reals after its first word, rotation from the next
    // three. The logic count starts over in every case.
    void Initial(void* record) override;

    virtual int GetID() const { return m_ID; }
    void SetID(int id) { m_ID = id; }
    virtual long long GetServerID() const { return m_ServerID; }
    virtual void SetServerID(long long id) { m_ServerID = id; }

    virtual void Enable(unsigned int flags);
    virtual void Disalbe(unsigned int flags);
    virtual bool IsEnable(unsigned int flags) const { return (m_uEnableFlags & flags) != 0; }
    virtual bool IsDisable(unsigned int flags) const { return (m_uEnableFlags & flags) == 0; }
    virtual bool CanbeSelect() const { return false; }
    virtual int Tripper_GetType() const { return 0; }
    virtual bool Tripper_CanOperation() const { return false; }
    virtual void Tripper_Active() {}
    // Release, then the object manager detaches and frees the object.
    virtual void Destroy();
    virtual bool PushCommand(const SCommand_Object* cmd);
    // 2: not a command of this object.
    virtual int OnCommand(const SCommand_Object*) { return 2; }
    // "player" for the own character, "target" for the main target.
    virtual bool IsSpecialObject(std::string& text);
    virtual bool FillMouseCommand_Left(SCommand_Mouse*, tActionItem*);
    virtual bool FillMouseCommand_Right(SCommand_Mouse*, tActionItem*);
    virtual void Tick_CheckAlive();
    virtual bool IsLogicReady(int n) const { return m_nLogicCount >= n; }
    virtual void ResetLogicCount() { m_nLogicCount = -1; }

    const fVector3& GetPosition() const { return m_fvPosition; }
    // The position in scene coordinates: (x, current map pixel height - y, z).
    fVector3 GetOpenGLPosition() const;
    // Places the object at a map pixel position.
    virtual void SetPosition(const fVector3& pos);
    // The top-left pixel of the tile.
    virtual void SetTilePosition(int tx, int ty) { SetPosition(fVector3((float)tx * 36, (float)ty * 24, 0)); }
    // Tile coordinates, not rounded.
    virtual fVector2 GetTilePosition() const { return fVector2(m_fvPosition.x / 36.0f, m_fvPosition.y / 24.0f); }
    virtual void SetMapPosition(const fVector2&) {}
    const fVector3& GetRotation() const { return m_fvRotation; }
    virtual void SetRotation(const fVector3& rotation);
    const fVector3& GetFootPosition() const { return m_fvFootPosition; }
    virtual void SetFootPosition(const fVector3& pos) { m_fvFootPosition = pos; }
    virtual void SetFaceDir(float dir) { m_fvRotation.y = dir; }
    virtual float GetFaceDir() const { return m_fvRotation.y; }

    // 0 up to 7 up-left, clockwise.
    virtual void SetDirINT(int dir) { m_nDir = dir; }
    virtual int GetDirINT() const { return m_nDir; }

    // Draw alpha, 0 to 255; passed to the render object.
    virtual void SetAlpha(const char& alpha);
    int GetAlpha() const { return m_nAlpha; }

    virtual int GetCampData() const { return 0; }
    virtual long long GetOwnerID() const { return INVALID_SERVER_ID; }
    virtual std::string GetDebugDesc() { return std::string(); }

    tEntityNode* GetRenderInterface() const { return m_pRenderInterface; }
    // Takes over the render object (the previous one is destroyed).
    void SetRenderInterface(tEntityNode* node);
    unsigned int GetCreateTime() const { return m_uCreateTime; }
    unsigned int GetEnableFlags() const { return m_uEnableFlags; }

protected:
    tEntityNode* m_pRenderInterface = nullptr;
    long long m_ServerID = INVALID_SERVER_ID;
    unsigned int m_uCreateTime = 0;
    int m_nLogicCount = -1;
    unsigned int m_uEnableFlags = OSF_VISIABLE;
    bool m_bSpare = false;
    int m_ID = -1;
    fVector3 m_fvPosition;
    fVector3 m_fvRotation;
    fVector3 m_fvFootPosition;
    int m_nAlpha = 255;
    int m_nDir = 5;
    std::deque<std::string> m_DebugLines;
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

// An item dropped on the ground: the item's icon with its name coloured by quality and a glow.
#pragma once

#include "Object_Character.h"

class CObject_ItemBox : public CObject_Character {
    KL_DECLARE_DYNAMIC(CObject_ItemBox);

public:
    static const int kItemTable = 3000, kEquipResTable = 1004, kTousleTable = 5056, kGlowRow = 60000;
    static const size_t kNameSize = 260;

    CObject_ItemBox() { m_nNpcType = 3; }
    ~CObject_ItemBox() override;

    void Initial(void* record) override;
    void Release() override;
    void SetPosition(const fVector3& pos) override;
    int GetNpcType() const override { return m_nNpcType; }
    void SetNpcType(int type) override { m_nNpcType = type; }

    // Shows the icon, the name and the glow on the render object.
    void ShowItemBoxPic();
    // 0xRRGGBB of a quality; white outside 0..5.
    static int QualityColour(int quality);

    void SetItemTemplateID(int id) { m_nItemTemplateID = id; }
    int GetItemTemplateID() const { return m_nItemTemplateID; }
    void SetQuality(int quality) { m_nQuality = quality; }
    int GetQuality() const { return m_nQuality; }
    // Copied and cut to fit, at a character boundary.
    void SetName(const char* name);
    const char* GetName() const { return m_szName; }
    void SetResID(int id) { m_nResID = id; }
    int GetResID() const { return m_nResID; }
    void SetDropValue(int value) { m_nDropValue = value; }
    int GetDropValue() const { return m_nDropValue; }
    // The role id of the player the drop belongs to (new-form drops).
    void SetPlayerMark(int mark) { m_nPlayerMark = mark; }
    int GetPlayerMark() const { return m_nPlayerMark; }
    // Whether the drop glow is on the render object.
    bool HasGlow() const { return m_bGlow; }

private:
    int m_nQuality = 0;
    int m_nItemTemplateID = 0;
    int m_nDropValue = 0;
    char m_szName[kNameSize] = {0};
    int m_nResID = 0;
    int m_nSpareA = 0, m_nSpareB = 0;
    int m_nPlayerMark = 0;
    bool m_bGlow = false;
};

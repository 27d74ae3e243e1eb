// New items fly in: the item's icon appears mid-screen, grows, shrinks and fades on its way to
// the HUD. Items are queued and started one at a time, at most one every 200 ms, so a burst of
// items becomes a stream of icons. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

class CAddNewItemEffectMgr {
public:
    CAddNewItemEffectMgr() {}
    ~CAddNewItemEffectMgr() { m_listItem.clear(); }
    CAddNewItemEffectMgr(const CAddNewItemEffectMgr&) = delete;
    CAddNewItemEffectMgr& operator=(const CAddNewItemEffectMgr&) = delete;

    // Queues the item; a repeated id plays again.
    void AddItem(long long id);
    // Once per frame: starts the front item when 200 ms have passed since the last start.
    void Tick();
    // Starts one item's effect at once; missing items, rows or frames show nothing.
    void AddNewItem(long long id);
    // Drops the queue and every effect still flying.
    void RemoveEffect();

    // Where the main HUD's layout flag is read (true: skill layout, function buttons folded away).
    // The HUD installs it; until then its initial layout holds.
    typedef std::function<bool()> LayoutQuery;
    LayoutQuery SetHudSkillLayoutQuery(LayoutQuery query);

    size_t QueueSize() const { return m_listItem.size(); }

    static const int kMinGapMs = 200;
    static const int kItemResTable = 1004;
    static const int kFrameColumn = 6;

private:
    bool HudSkillLayout() const { return m_fnSkillLayout ? m_fnSkillLayout() : true; }

    std::deque<long long> m_listItem;
    std::int64_t m_nLastStart = 0;
    LayoutQuery m_fnSkillLayout;
};

CAddNewItemEffectMgr* GetAddItemEffectMgr();

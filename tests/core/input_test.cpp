// The input system's touch queue and pointer state.
#include <gtest/gtest.h>

#include <vector>

#include "core/InputSystem.h"

namespace {
std::vector<int> Queue(CInputSystem& input) {
    std::vector<int> ids;
    for (const InputEvent& e : input.GetInputQueue()) ids.push_back(e.nEvent);
    return ids;
}
}  // namespace

TEST(InputSystem, TapsAndDrags) {
    CInputSystem input;
    EXPECT_EQ(input.MouseGetFlag(), 0);
    input.TouchBeganAt(cocos2d::CCPoint(100, 200));
    EXPECT_EQ(Queue(input), (std::vector<int>{5, 2}));
    input.TouchEndedAt(cocos2d::CCPoint(100, 200));
    EXPECT_EQ(Queue(input), (std::vector<int>{5, 2, 6}));
    EXPECT_EQ(input.MouseGetFlag(), 1);  // stays set after the release
    EXPECT_TRUE(input.IsEventExist(EVENT_MOUSE_LUP));
    EXPECT_FALSE(input.IsEventExist(EVENT_KEY_DOWN));

    input.Tick();  // the first tick only clears its skip flag
    EXPECT_EQ(Queue(input).size(), 3u);
    input.Tick();  // no procedure is active; the queue is emptied all the same
    EXPECT_TRUE(Queue(input).empty());

    // A second tap on the same spot: no move event.
    input.TouchBeganAt(cocos2d::CCPoint(100, 200));
    input.TouchEndedAt(cocos2d::CCPoint(100, 200));
    EXPECT_EQ(Queue(input), (std::vector<int>{5, 6}));
    input.Tick();

    // A drag.
    input.TouchBeganAt(cocos2d::CCPoint(10, 20));
    input.TouchMovedAt(cocos2d::CCPoint(15, 25));
    input.TouchMovedAt(cocos2d::CCPoint(30, 40));
    EXPECT_EQ(Queue(input), (std::vector<int>{5, 2, 2, 2}));
    EXPECT_EQ(input.MouseGetPos(), cocos2d::CCPoint(30, 40));
    EXPECT_EQ(input.MouseGetPosOld(), cocos2d::CCPoint(15, 25));
    EXPECT_FALSE(input.IsKeyDown(13));
    EXPECT_EQ(input.GetLPutdownTime(), 0);
}

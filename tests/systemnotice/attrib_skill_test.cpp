// The attribute change messages (by job, sign and size of the change, to the chat or as a client
// notice) and the new-skill notice on its real form (filled on show, closed when the skill
// cannot be shown, its two buttons).
#include <gtest/gtest.h>


#include "modules/social/ChatSystem.h"
#include "notice_fixture.h"
#include "object/Object_PlayerMySelf.h"
#include "screens/charsel/LoadingState.h"
#include "screens/hud/MainState.h"
#include "screens/notice/AttribChangeMessage.h"
#include "screens/notice/SkillNoticeState.h"
#include "ui/UIObject.h"
#include "gbk_text.h"

using namespace notice_test;

namespace {

using test_text::Gbk;

class AttribMessages : public NoticeHarness {
protected:
    void SetUp() override {
        NoticeHarness::SetUp();
        hero = new CObject_PlayerMySelf();
        ASSERT_NE(objects->AddObject(hero, 77), nullptr);
        GetChatSystem()->m_SystemLines.clear();
    }
    // The chat lines a change gives a job.
    std::vector<std::string> Lines(int job, int attribute, float delta) {
        hero->SetPlayerJob(job);
        GetChatSystem()->m_SystemLines.clear();
        AttribChangeMessage()->AddMessageValue(attribute, delta, false);
        std::vector<std::string> out;
        for (const auto& line : GetChatSystem()->m_SystemLines) out.push_back(line.text);
        return out;
    }
    CObject_PlayerMySelf* hero = nullptr;
};

TEST_F(AttribMessages, EachJobIsToldOfItsOwnAttributes) {
    typedef std::vector<std::string> Texts;
    struct Case {
        int job, attribute;
        float delta;
        Texts lines;
    } cases[] = {
        {2, 15, 3.0f, {"{020最小魔法攻击：+3}"}},
        {1, 15, 3.0f, {}},
        {3, 15, 3.0f, {}},
        {1, 19, -2.0f, {"{001最小物理防御：-2}"}},
        {3, 19, -2.0f, {"{001最小物理防御：-2}"}},
        {2, 19, -2.0f, {}},
        {1, 21, -1.0f, {"{001最小魔法防御：-1}"}},
        {2, 21, -1.0f, {"{001最小魔法防御：-1}"}},
        {3, 21, -1.0f, {}},
        {1, 31, 1.0f, {"{020幸运：+1}"}},
        {3, 31, 1.0f, {"{020幸运：+1}"}},
        {1, 28, 0.5f, {"{020HP恢复：+50.00%}"}},
        {1, 28, 1.0f, {"{020HP恢复：+1}"}},
        {1, 28, 1.9f, {"{020HP恢复：+1}"}},
        {2, 25, -0.05f, {"{001魔法命中：-5.00%}"}},
        {1, 33, 4.0f, {"{020暂无此属性的TOOLTIP：33+}"}},
        {1, 33, -4.0f, {}},
        {1, 11, 0.0f, {}},
        {1, 75, 9.0f, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.job, c.attribute, c.delta), c.lines) << "job " << c.job << " attribute " << c.attribute
                                                              << " change " << c.delta;
}

TEST_F(AttribMessages, CombatPowerGoesToAClientNoticeWithOnlyTheValueColoured) {
    AttribChangeMessage()->AddMessageValue(76, 120.0f, true);
    AttribChangeMessage()->AddMessageValue(76, -30.0f, true);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, "战斗力:{020+120}");
    EXPECT_EQ(notices[1].text, "战斗力:{001-30}");
    EXPECT_TRUE(GetChatSystem()->m_SystemLines.empty());
}

TEST_F(AttribMessages, NothingIsToldWhileASceneLoadsOrWithoutAnOwnCharacter) {
    Show(CLoadingState::kStateID);
    AttribChangeMessage()->AddMessageValue(76, 120.0f, true);
    EXPECT_TRUE(Lines(1, 31, 1.0f).empty());
    EXPECT_TRUE(notices.empty());
    Hide(CLoadingState::kStateID);
    objects->DestroyObject(hero);
    hero = nullptr;
    ASSERT_EQ(GetHero(), nullptr);
    AttribChangeMessage()->AddMessageValue(31, 1.0f, false);
    EXPECT_TRUE(GetChatSystem()->m_SystemLines.empty());
}

class SkillNotice : public NoticeHarness {
protected:
    void SetUp() override {
        NoticeHarness::SetUp();
        hero = new CObject_PlayerMySelf();
        ASSERT_NE(objects->AddObject(hero, 78), nullptr);
        // Skill 101 shows; 102 is of kind 1; 103 has an icon id without its row.
        Table(5029, Gbk("INT\tSTRING\tINT\tINT\n#id\tname\tx\tkind\n101\t烈焰术\t0\t2\n102\t入门剑法\t0\t1\n"
                        "103\t回春术\t0\t2\n"));
        std::string levels = "INT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\n#id\t1\t2\t3\t4\t5\t6\t7\t8\ticon\n";
        levels += "101001\t0\t0\t0\t0\t0\t0\t0\t0\t9001\n102001\t0\t0\t0\t0\t0\t0\t0\t0\t9001\n";
        levels += "103001\t0\t0\t0\t0\t0\t0\t0\t0\t9999\n";
        Table(5030, levels);
        Table(5031, "INT\tSTRING\n#id\tpic\n9001\tArtRes/uibulk/sysnotice/type_power.png\n");
        for (int id : {101, 102, 103}) hero->GetSkillManager()->AddSkill(id, 1);
    }
    void ShowFor(int skill) {
        SkillNoticeState()->m_nSkillID = skill;
        Show(CSkillNoticeState::kStateID);
    }
    CObject_PlayerMySelf* hero = nullptr;
};

TEST_F(SkillNotice, ALearntSkillFillsTheDialog) {
    const int id = CSkillNoticeState::kStateID;
    const Path icon = {"Dialog_SkillNotice", "Pic_Skill", "Pic_Skill"};
    const Path text = {"Dialog_SkillNotice", "Text_Name"};
    auto centre = [&](const Path& path) {
        CUIObject* c = Control(id, path);
        return c ? c->convertToWorldSpace(cocos2d::CCPoint(c->getContentSize().width / 2, c->getContentSize().height / 2))
                 : cocos2d::CCPoint(-1, -1);
    };
    // Text pixels along the middle row of the congratulation line.
    auto inked = [&]() {
        const cocos2d::CCPoint at = centre(text);
        int n = 0;
        for (int dx = -120; dx < 120; ++dx) {
            const engine_test::Pixel p = pixelAt(at.x + (float)dx, at.y);
            n += p.r + p.g + p.b > 300;
        }
        return n;
    };
    ShowFor(101);
    EXPECT_TRUE(Manager().IsFormShow(id));
    EXPECT_TRUE(HasControl(id, {"Dialog_SkillNotice", "Button_Close"}));
    EXPECT_TRUE(HasControl(id, {"Dialog_SkillNotice", "Button_Look"}));
    render();
    SaveShot("skillnotice_picture");
    const cocos2d::CCPoint at = centre(icon);
    EXPECT_TRUE(engine_test::near(pixelAt(at.x - 16, at.y - 16), 0x6E, 0x1E, 0x4A, 10)) << pixelAt(at.x - 16, at.y - 16);
    EXPECT_GT(inked(), 20) << "no congratulation text";
}

TEST_F(SkillNotice, ASkillThatCannotBeShownClosesAtOnce) {
    for (int skill : {-1, 102, 103, 555}) {
        ShowFor(skill);
        EXPECT_FALSE(Manager().IsFormShow(CSkillNoticeState::kStateID)) << "skill " << skill;
        EXPECT_EQ(SkillNoticeState()->m_nSkillID, skill);
    }
}

TEST_F(SkillNotice, LookRestoresTheHudAndKeepsTheNoticeCloseHidesIt) {
    ShowFor(101);
    const int id = CSkillNoticeState::kStateID;
    const int before = MainState()->m_nOnlyChange;
    Click(id, {"Dialog_SkillNotice", "Button_Look"});
    EXPECT_EQ(MainState()->m_nOnlyChange, before + 1);
    EXPECT_TRUE(Manager().IsFormShow(id));
    EXPECT_EQ(SkillNoticeState()->m_nSkillID, 101);
    Click(id, {"Dialog_SkillNotice", "Button_Close"});
    EXPECT_FALSE(Manager().IsFormShow(id));
    EXPECT_EQ(MainState()->m_nOnlyChange, before + 1);
}

}  // namespace

// The ids that the login, character and loading screens, the procedures and the player module ask
// the shared tables for. Each must have its row in the built tree, read through the client's own
// registry and getters: a notice or box text that fills with the values the caller passes, a
// picture a control can show, a sound file the sound engine finds, a global parameter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "content_checks.h"
#include "core/GameProcedure.h"
#include "res/DataBaseSystem.h"
#include "uimanager/ClientNotice.h"

using namespace content;

namespace {

const std::string kRes = RPG_RES_DIR;

// A text id with the values its caller passes (the rest are default values).
struct TextUse {
    int id;
    const char* where;
    std::vector<SParam> values;
};

const TextUse kNotices[] = {
    {5, "creation: name shorter than four", {}},
    {39, "register: account or password empty", {}},
    {61, "creation refused by the server", {}},
    {165, "register account or role name with a blank", std::vector<SParam>(10, SParam(0))},
    {166, "creation: name with a backslash", {}},
    {186, "login: account or password empty", {}},
    {187, "register: agreement not ticked", {}},
    {188, "register: connection attempt failed", {}},
    {189, "register: still no connection", {}},
    {190, "register result 1", {}},
    {191, "register result 2", {}},
    {192, "no connection to the game server", {}},
    {193, "no server chosen", {}},
    {194, "register password with a blank", std::vector<SParam>(10, SParam(0))},
    {195, "update notice malformed", {}},
    {230, "login refused", {}},
    {231, "role name taken", {}},
    {237, "texture memory below its floor", {}},
    {256, "server stopped", {}},
};

const char* const kRoleName = "\xe4\xba\x91\xe4\xb8\xad\xe9\xb9\xa4";  // a role name as the role list carries it (UTF-8)

const TextUse kBoxes[] = {
    {12, "creation: no sex chosen", {}},
    {13, "creation: empty name", {}},
    {87, "selection: delete a role", {SParam(std::string(kRoleName))}},
    {92, "selection: role still being saved", {}},
    {93, "selection: role deleted", {}},
    {94, "selection: deletion failed", {}},
    {102, "change role: no role list in time", {}},
    {128, "character screens: connection lost", {}},
};

const int kPictures[] = {
    22001, 22002, 22003,  // creation, class with male
    23011, 23012, 23013,  // creation, class with female
    24001, 24002, 24003,  // creation, class
    54001, 54002, 54003,  // login, server button plain, lit, stopped
};

// Sound tables with the ids the screens play: the special sounds (1, the button click, is silent
// by rule and never looked up) and the music (0: login, start-up and character screens).
const struct {
    int table;
    std::vector<int> ids;
} kSounds[] = {
    {5055, {38, 39, 40, 41, 42, 43, 44}},
    {5002, {0}},
};

const int kParams[] = {
    24,          // waiting notice delay
    33,          // texture cache memory floor
    35, 36, 37,  // loader intervals
};

SParam Value(const TextUse& use, size_t i) { return i < use.values.size() ? use.values[i] : SParam(); }

// Bytes the alert line's rich text takes as markup.
const char* const kMarkup = "{}[]#&|<>^";

class FirstScreenTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({kRes + "/"});
        s_tables = new CDataBaseSystem();
        s_tables->OpenAllDataSync();
        s_pictures = new PictureSet(kRes);
    }
    static void TearDownTestSuite() {
        delete s_tables;
        s_tables = nullptr;
        delete s_pictures;
        s_pictures = nullptr;
    }
    void SetUp() override {
        m_saved = CGameProcedure::s_pDataBaseSystem;
        CGameProcedure::s_pDataBaseSystem = s_tables;
    }
    void TearDown() override { CGameProcedure::s_pDataBaseSystem = m_saved; }

    static CDataBaseSystem* s_tables;
    static PictureSet* s_pictures;
    CDataBaseSystem* m_saved = nullptr;
};

CDataBaseSystem* FirstScreenTables::s_tables = nullptr;
PictureSet* FirstScreenTables::s_pictures = nullptr;

}  // namespace

TEST_F(FirstScreenTables, EveryNoticeFillsWithItsCallersValues) {
    for (const TextUse& use : kNotices) {
        SCOPED_TRACE(std::to_string(use.id) + " " + use.where);
        const std::string text =
            GetClientNotice(use.id, Value(use, 0), Value(use, 1), Value(use, 2), Value(use, 3), Value(use, 4),
                            Value(use, 5), Value(use, 6), Value(use, 7), Value(use, 8), Value(use, 9));
        EXPECT_FALSE(text.empty()) << "no row, or its placeholders do not take the values";
        EXPECT_EQ(text.find_first_of(kMarkup), std::string::npos) << text;
    }
}

TEST_F(FirstScreenTables, EveryBoxTextFillsWithItsCallersValues) {
    for (const TextUse& use : kBoxes) {
        SCOPED_TRACE(std::to_string(use.id) + " " + use.where);
        const std::string text =
            GetMsgBoxDescrib(use.id, Value(use, 0), Value(use, 1), Value(use, 2), Value(use, 3), Value(use, 4),
                             Value(use, 5), Value(use, 6), Value(use, 7), Value(use, 8), Value(use, 9));
        EXPECT_FALSE(text.empty()) << "no row, no text, or its placeholders do not take the values";
        for (const SParam& value : use.values) {
            if (value.GetType() == SPARAM_STRING) {
                EXPECT_NE(text.find(value.stdString()), std::string::npos) << "the value is not shown: " << text;
            }
        }
    }
}

TEST_F(FirstScreenTables, EveryPictureIsOneAControlCanShow) {
    for (int id : kPictures) {
        const std::string pic = GetUIPic(id);
        EXPECT_FALSE(pic.empty()) << "no picture " << id;
        if (!pic.empty()) {
            EXPECT_TRUE(s_pictures->HasForForm(pic)) << id << " names \"" << pic << "\"";
        }
    }
}

TEST_F(FirstScreenTables, EverySoundNamesAWaveFileOfTheTree) {
    for (const auto& sounds : kSounds) {
        SCOPED_TRACE("table " + std::to_string(sounds.table));
        CDataBase* table = s_tables->GetDataBase(sounds.table);
        ASSERT_NE(table, nullptr);
        // Read as the client plays it: two text cells joined by "/", found by the file lookup.
        ASSERT_GE(table->GetFieldsNum(), 3);
        ASSERT_EQ(table->GetDBCFile()->GetFieldType(1), DBC::T_STRING);
        ASSERT_EQ(table->GetDBCFile()->GetFieldType(2), DBC::T_STRING);
        for (int id : sounds.ids) {
            const DBC::FIELD* row = table->Search_Index_EQU(id);
            if (!row || !row[1].pString || !row[2].pString || !*row[2].pString) {
                ADD_FAILURE() << "no sound " << id;
                continue;
            }
            const std::string path = std::string(row[1].pString) + "/" + row[2].pString;
            const std::string full = cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str());
            const std::string bytes = ReadFile(full);
            EXPECT_TRUE(bytes.size() > 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
                << id << " names \"" << path << "\", not a WAV file of the tree";
        }
    }
}

TEST_F(FirstScreenTables, EveryGlobalParameterHasItsRow) {
    CDataBase* table = s_tables->GetDataBase(5242);
    ASSERT_NE(table, nullptr);
    for (int id : kParams) {
        EXPECT_NE(table->Search_Index_EQU(id), nullptr) << "no parameter " << id;
        // -1 stands for a missing row to every reader; the readers ignore or misread negatives.
        EXPECT_GE(GetParamByType(id), 0) << "parameter " << id;
    }
}

// The content under assets/ and the resource tree built from it: forms parse, tables match
// their schemas, keys are unique, named pictures and callbacks exist, and the sample world
// agrees with the client's tables. Every check walks its folders, so new content is checked
// without a test edit.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "content_checks.h"
#include "core/Common.h"
#include "core/DBCFile.h"
#include "ui/CtrlDef.h"
#include "ui/DefCtrlMgr.h"
#include "ui/UITypeDefineMgr.h"

using namespace content;

namespace {

const std::string kAssets = std::string(RPG_SOURCE_DIR) + "/assets";
const std::string kRes = RPG_RES_DIR;
const char* const kTableFolders[] = {"Config", "Data"};

std::string Lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += p + "\n";
    return out;
}

std::string Root(const std::string& xml) {
    const size_t open = xml.find('<', xml.find("?>") == std::string::npos ? 0 : xml.find("?>") + 2);
    size_t at = open;
    while (at != std::string::npos && xml.compare(at, 4, "<!--") == 0) at = xml.find('<', xml.find("-->", at));
    if (at == std::string::npos) return "";
    const size_t end = xml.find_first_of(" \t\r\n>/", at + 1);
    return xml.substr(at + 1, end - at - 1);
}

// The tab-separated cells of a file's lines, without comments and empty lines.
std::vector<std::vector<std::string>> DataLines(const std::string& path) { return TabCells(path, true); }

std::vector<std::string> LogLines;
void Sink(const char* line) { LogLines.push_back(line); }

class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({kRes + "/"});
        ASSERT_TRUE(CUITypeDefineMgr::sharedUITypeDefineMgr()->ReLoad());
        ASSERT_TRUE(CDefCtrlMgr::sharedDefCtrlMgr()->ReLoad());
    }
    void SetUp() override {
        LogLines.clear();
        cocos2d::CCSetLogSink(&Sink);
    }
    void TearDown() override { cocos2d::CCSetLogSink(nullptr); }
};

}  // namespace

TEST_F(ContentTest, EveryFormParsesByTheFormFileRules) {
    const std::vector<std::string> files = FilesBelow(kAssets + "/UI", ".xml");
    ASSERT_FALSE(files.empty());
    for (const std::string& rel : files) {
        SCOPED_TRACE(rel);
        const std::string text = ReadFile(kAssets + "/UI/" + rel);
        const std::string root = Root(text);
        LogLines.clear();
        if (root == "UI") {
            CCtrlDef def;
            EXPECT_TRUE(def.Load(("UI/" + rel).c_str()));
            EXPECT_FALSE(def.m_vecChildDef.empty()) << "a form without controls";
            EXPECT_TRUE(LogLines.empty()) << "the parser complained:\n" << Lines(LogLines);
        } else if (root == "DefCtrlList") {
            CDefCtrlMgr templates;
            EXPECT_TRUE(templates.LoadFromMemory(text.data(), text.size(), rel.c_str()));
            size_t declared = 0;
            for (size_t at = text.find("<DefCtrl "); at != std::string::npos; at = text.find("<DefCtrl ", at + 1))
                ++declared;
            EXPECT_EQ(templates.Count(), declared) << "a template was dropped";
        } else if (root == "TypeDefine") {
            CUITypeDefineMgr names;
            EXPECT_TRUE(names.LoadFromMemory(text.data(), text.size(), rel.c_str()));
        } else {
            ADD_FAILURE() << "unknown kind of UI file, root element \"" << root << "\"";
        }
    }
}

TEST_F(ContentTest, EveryPictureAFormNamesIsInTheTree) {
    const PictureSet pictures(kRes);
    size_t named = 0;
    for (const std::string& rel : FilesBelow(kAssets + "/UI", ".xml")) {
        for (const std::string& pic : PicturesOfXml(ReadFile(kAssets + "/UI/" + rel))) {
            ++named;
            EXPECT_TRUE(pictures.HasForForm(pic)) << rel << " names \"" << pic << "\"";
        }
    }
    EXPECT_GT(named, 0u);
}

// Every table source has its schema, is UTF-8 as written, and is as wide as the schema; the
// built copy (GBK or binary) reads back with the schema's types and its flagged rules.
TEST_F(ContentTest, EveryTableMatchesItsSchema) {
    const PictureSet pictures(kRes);
    size_t tables = 0;
    for (const char* folder : kTableFolders) {
        for (const std::string& file : FilesBelow(kAssets + "/" + folder, ".txt")) {
            const std::string rel = std::string(folder) + "/" + file;
            SCOPED_TRACE(rel);
            const std::string schemaPath = kAssets + "/" + rel.substr(0, rel.size() - 4) + ".schema";
            const std::string schemaText = ReadFile(schemaPath);
            ASSERT_FALSE(schemaText.empty()) << "no schema beside it";
            std::vector<std::string> problems;
            const std::vector<Column> schema = ParseSchema(schemaText, schemaPath, problems);
            EXPECT_TRUE(problems.empty()) << Lines(problems);

            const std::string source = ReadFile(kAssets + "/" + rel);
            const std::string typeLine = source.substr(0, source.find('\n'));
            size_t width = 1;
            for (char c : typeLine) width += c == '\t';
            EXPECT_GE(width, schema.size()) << "the source is narrower than its schema";

            const std::string built = ReadFile(kRes + "/" + rel);
            ASSERT_FALSE(built.empty()) << "not in the built tree";
            const std::vector<std::string> faults = CheckTable(rel, built, schema, pictures);
            EXPECT_TRUE(faults.empty()) << Lines(faults);
            ++tables;
        }
    }
    EXPECT_GE(tables, 4u);
}

// The table that ships in the binary form reads back cell for cell like its text source.
TEST_F(ContentTest, TheBinaryTableHoldsWhatItsSourceHolds) {
    std::string binary = ReadFile(kRes + "/Data/MsgBoxInfo.txt");
    ASSERT_GE(binary.size(), 4u);
    ASSERT_EQ(binary.substr(0, 4), std::string("\x00\xCC\xBB\xDD", 4)) << "not written in the binary form";
    std::string text = ReadFile(kAssets + "/Data/MsgBoxInfo.txt");
    text.push_back('\0');
    DBC::DBCFile a(1), b(2);
    ASSERT_TRUE(a.OpenFromMemory(binary.data(), binary.data() + binary.size(), "binary"));
    ASSERT_TRUE(b.OpenFromMemory(text.data(), text.data() + text.size(), "text"));
    ASSERT_EQ(a.GetFieldsNum(), b.GetFieldsNum());
    ASSERT_EQ(a.GetRecordsNum(), b.GetRecordsNum());
    ASSERT_GT(a.GetRecordsNum(), 0);
    for (int r = 0; r < a.GetRecordsNum(); ++r) {
        for (int c = 0; c < a.GetFieldsNum(); ++c) {
            const DBC::FIELD* x = a.Search_Posistion(r, c);
            const DBC::FIELD* y = b.Search_Posistion(r, c);
            ASSERT_EQ(a.GetFieldType(c), b.GetFieldType(c));
            if (a.GetFieldType(c) == DBC::T_STRING)
                // The binary copy is GBK; the source is UTF-8.
                EXPECT_EQ(GBKToUtf8(x->pString), std::string(y->pString)) << r << "," << c;
            else
                EXPECT_EQ(x->iValue, y->iValue) << r << "," << c;
        }
    }
}

// The checks find what they are for.
TEST(ContentChecks, FindTheirFaults) {
    const PictureSet pictures(kRes);
    std::vector<std::string> problems;
    const std::vector<Column> schema = ParseSchema(
        "0\tINT\tid\tunique\n1\tSTRING\tpicture\tpic\n2\tSTRING\tconfirm\tcallback\n", "t.schema", problems);
    ASSERT_TRUE(problems.empty()) << Lines(problems);
    struct Case {
        const char* what;
        std::string table;
        std::string finding;  // empty: no fault
    };
    const std::string head = "INT\tSTRING\tSTRING\nid\tpic\tcb\n";
    const Case cases[] = {
        {"sound", head + "1\tArtRes/tousle/alpha.png\tOnAddFriend\n2\tArtRes/UI/share/stencil.png\t\n", ""},
        {"narrow", "INT\tSTRING\nid\tpic\n1\tArtRes/tousle/alpha.png\n", "2 columns, its schema has 3"},
        {"type", "INT\tINT\tSTRING\nid\tpic\tcb\n1\t2\t\n", "column 1: INT, its schema says STRING"},
        {"repeat", head + "1\t\t\n1\t\t\n", "\"1\" repeats row 0"},
        {"picture", head + "1\tArtRes/none.png\t\n", "picture \"ArtRes/none.png\" is not in the tree"},
        {"callback", head + "1\t\tOnNoSuchThing\n", "no callback is named \"OnNoSuchThing\""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = CheckTable(c.what, c.table, schema, pictures);
        if (std::string(c.finding).empty()) {
            EXPECT_TRUE(found.empty()) << c.what << ":\n" << Lines(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << c.what << ":\n" << Lines(found);
            EXPECT_NE(found[0].find(c.finding), std::string::npos) << found[0];
        }
    }

    ParseSchema("0\tINT\tid\n2\tINT\tgap\n1\tLONG\tx\tshiny\n", "bad.schema", problems);
    EXPECT_EQ(problems.size(), 4u) << Lines(problems);  // gap, order, type, flag
}

// The sample world the stand-ins serve agrees with the server list and the classes.
TEST(SampleWorldContent, AgreesWithTheClientTables) {
    std::string servers = ReadFile(kRes + "/Data/server.txt");
    servers.push_back('\0');
    DBC::DBCFile list(5001);
    ASSERT_TRUE(list.OpenFromMemory(servers.data(), servers.data() + servers.size(), "server.txt"));
    ASSERT_EQ(list.GetRecordsNum(), 2);
    std::set<int> areas;
    for (int r = 0; r < 2; ++r) {
        EXPECT_STREQ(list.Search_Posistion(r, 2)->pString, "127.0.0.1");
        EXPECT_GT(list.Search_Posistion(r, 3)->iValue, 0);
        EXPECT_NE(list.Search_Posistion(r, 12)->iValue, 3) << "a sample server is stopped";
        areas.insert(list.Search_Posistion(r, 4)->iValue);
    }
    EXPECT_EQ(areas.size(), 1u);

    std::set<std::string> accounts;
    for (const std::vector<std::string>& cells : DataLines(kAssets + "/server/world/accounts.txt"))
        accounts.insert(cells[0]);
    EXPECT_TRUE(accounts.count("tester"));
    std::set<int> jobs;
    for (const std::vector<std::string>& cells : DataLines(kAssets + "/server/world/roles.txt")) {
        ASSERT_EQ(cells.size(), 6u) << cells[0];
        EXPECT_TRUE(accounts.count(cells[0])) << "a character of an unknown account: " << cells[2];
        jobs.insert(std::atoi(cells[5].c_str()));
    }
    EXPECT_EQ(jobs, (std::set<int>{1, 2, 3})) << "one character of each class";
}

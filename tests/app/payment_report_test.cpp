// Payment and analytics reports: at most one charge per started payment, with the amounts in
// yuan, and order ids that never repeat.
#include <gtest/gtest.h>

#include <set>

#include "Analytics.h"
#include "app/IOSHelper.h"

namespace {

struct Step {
    const char* call;
    const char* money;  // for "paymoney"
};

std::vector<CAnalytics::Report> RunCalls(CIOSHelper& helper, const std::vector<Step>& steps) {
    CAnalytics::Shared()->Clear();
    for (const Step& s : steps) {
        PlatformMap values;
        if (s.money) values["money"] = s.money;
        values["servername"] = "S1";
        helper.call(s.call, values);
    }
    std::vector<CAnalytics::Report> charges;
    for (const auto& r : CAnalytics::Shared()->Reports())
        if (r.kind == "charge" || r.kind == "chargeok") charges.push_back(r);
    return charges;
}

}  // namespace

TEST(PaymentReports, OneChargePerStartedPayment) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t charges;  // charge request + success pairs
    } cases[] = {
        {"no payment", {{"paymoney", "60"}}, 0},
        {"pay twice, money twice", {{"pay", nullptr}, {"pay", nullptr}, {"paymoney", "60"}, {"paymoney", "60"}}, 1},
        {"login between", {{"pay", nullptr}, {"entergame", nullptr}, {"paymoney", "60"}}, 0},
        {"unknown call", {{"pay", nullptr}, {"PAYMONEY", "60"}}, 0},
    };
    for (const Case& c : cases) {
        CIOSHelper helper;
        EXPECT_EQ(RunCalls(helper, c.steps).size(), c.charges * 2) << c.name;
    }
}

TEST(PaymentReports, AmountsAndTextsOfTheCharge) {
    struct Case {
        const char* money;
        const char* item;
        const char* amount;
        const char* virtualAmount;
    } cases[] = {
        {"30", "Tolvan30元宝", "3.0", "30.0"},
        {"15", "Tolvan15元宝", "1.5", "15.0"},
        {"abc", "Tolvanabc元宝", "0.0", "0.0"},
        {"%s%n", "Tolvan%s%n元宝", "0.0", "0.0"},
        {"1e999", "Tolvan1e999元宝", "0.0", "0.0"},
    };
    for (const Case& c : cases) {
        CIOSHelper helper;
        helper.m_strSDKUserID = "42";
        const auto charges = RunCalls(helper, {{"pay", nullptr}, {"paymoney", c.money}});
        ASSERT_EQ(charges.size(), 2u) << c.money;
        const auto& request = charges[0].values;
        ASSERT_EQ(request.size(), 6u);
        EXPECT_EQ(request[1], c.item);
        EXPECT_EQ(request[2], c.amount) << c.money;
        EXPECT_EQ(request[3], "CNY");
        EXPECT_EQ(request[4], c.virtualAmount) << c.money;
        EXPECT_EQ(charges[1].kind, "chargeok");
        EXPECT_EQ(charges[1].values[0], request[0]);
        // Seconds, an underscore and the game user (account id, "_", channel id).
        EXPECT_NE(request[0].find("_42_"), std::string::npos) << request[0];
    }
}

TEST(PaymentReports, OrderIdsNeverRepeatWithinASecond) {
    CIOSHelper helper;
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        PlatformMap values;
        helper.call("pay", values);
        ids.insert(helper.m_strPayOrderID);
    }
    EXPECT_EQ(ids.size(), 50u);
}

TEST(PaymentReports, EnterGameReportsAccountAndServer) {
    CIOSHelper helper;
    helper.m_strSDKUserID = "7";
    for (const char* server : {"S3", ""}) {
        CAnalytics::Shared()->Clear();
        PlatformMap values{{"servername", server}};
        helper.call("entergame", values);
        const auto reports = CAnalytics::Shared()->Reports();
        ASSERT_GE(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, "account");
        EXPECT_EQ(reports[0].values[0], "7_");
        EXPECT_EQ(reports.size(), *server ? 2u : 1u) << server;
        if (*server) EXPECT_EQ(reports[1].values[0], "VandorS3服");
    }
}

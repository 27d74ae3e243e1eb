#include "Analytics.h"

#include <cstdio>

namespace {

std::string Amount(double value) {
    char text[64];
    snprintf(text, sizeof(text), "%.1f", value);
    return text;
}

}  // namespace

CAnalytics* CAnalytics::Shared() {
    static CAnalytics s_analytics;
    return &s_analytics;
}

void CAnalytics::Add(Report report) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_reports.push_back(std::move(report));
}

void CAnalytics::Start(const std::string& appId, const std::string& channel) { Add({"start", {appId, channel}}); }

void CAnalytics::Account(const std::string& accountId) { Add({"account", {accountId}}); }

void CAnalytics::GameServer(const std::string& server) { Add({"gameserver", {server}}); }

void CAnalytics::ChargeRequest(const std::string& orderId, const std::string& item, double amount,
                               const std::string& currency, double virtualAmount, const std::string& payType) {
    Add({"charge", {orderId, item, Amount(amount), currency, Amount(virtualAmount), payType}});
}

void CAnalytics::ChargeSuccess(const std::string& orderId) { Add({"chargeok", {orderId}}); }

std::vector<CAnalytics::Report> CAnalytics::Reports() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_reports;
}

void CAnalytics::Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_reports.clear();
}

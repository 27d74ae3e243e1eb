// The game-analytics client of this build: it keeps the reports it is given, in order, so that
// the game's reports can be inspected (no analytics service is contacted).
#pragma once

#include <mutex>
#include <string>
#include <vector>

class CAnalytics {
public:
    struct Report {
        std::string kind;                 // "start", "account", "gameserver", "charge", "chargeok"
        std::vector<std::string> values;  // in the order of the call's parameters
    };

    static CAnalytics* Shared();

    void Start(const std::string& appId, const std::string& channel);
    void Account(const std::string& accountId);
    void GameServer(const std::string& server);
    void ChargeRequest(const std::string& orderId, const std::string& item, double amount, const std::string& currency,
                       double virtualAmount, const std::string& payType);
    void ChargeSuccess(const std::string& orderId);

    std::vector<Report> Reports();
    void Clear();

private:
    void Add(Report report);
    std::mutex m_lock;
    std::vector<Report> m_reports;
};

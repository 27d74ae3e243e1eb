// The stand-in HTTP service's life: a stop right after the start ends the service (a stop that
// raced the start used to be lost and left the stopping thread waiting for ever).
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "http/StandinHttp.h"
#include "temp_dir.h"

TEST(StandinHttp, StopRightAfterStartEndsTheService) {
    test_tmp::TempDir root;
    auto cycles = std::async(std::launch::async, [&root] {
        for (int i = 0; i < 20; ++i) {
            standin::HttpService http(root.path());
            if (!http.Start(0)) return false;
            http.Stop();
        }
        return true;
    });
    ASSERT_EQ(cycles.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "a stop never returned";
    EXPECT_TRUE(cycles.get());
}

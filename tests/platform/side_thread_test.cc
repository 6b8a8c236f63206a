#include "platform/side_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qs {
namespace {

TEST(SideThreadTest, JobsRunOneAfterAnotherAndAFailureIsToldOnceAtTheNextWait) {
  SideThread side;
  side.Wait();  // nothing handed over: returns at once
  std::vector<int> done;
  for (int i = 0; i < 500; ++i) {
    side.Start([&done, i] { done.push_back(i); });
    side.Wait();
  }
  ASSERT_EQ(done.size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(done[static_cast<size_t>(i)], i);

  side.Start([] { throw std::runtime_error("disk full"); });
  EXPECT_THROW(side.Wait(), std::runtime_error);
  EXPECT_NO_THROW(side.Wait());

  // A job that outlasts the look-out: the caller sleeps and is woken.
  std::atomic<bool> finished{false};
  side.Start([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    finished = true;
  });
  side.Wait();
  EXPECT_TRUE(finished);
}

TEST(SideThreadTest, AJobHandedOverAfterTheThreadSleptStillRuns) {
  SideThread side;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));  // past the look-out
  std::atomic<int> runs{0};
  side.Start([&] { ++runs; });
  side.Wait();
  EXPECT_EQ(runs, 1);
}

TEST(SideThreadTest, TheEndWaitsForTheJobRunningAndSwallowsItsFailure) {
  std::atomic<bool> finished{false};
  {
    SideThread side;
    side.Start([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      finished = true;
      throw std::runtime_error("told to no one");
    });
  }
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace qs

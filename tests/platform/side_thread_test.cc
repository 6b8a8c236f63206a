/*
 * Checks a helper thread that takes one job at a time through Start and gives it back at Wait.
 * Wait returns once the job has ended and throws what the job threw, once. Other tests cover the
 * thread's signal mask, a job that comes after an idle spell, and destruction while a job is
 * running.
 */
#include "platform/side_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/pdf_page_compressor.h"

namespace qs {
namespace {

TEST(SideThreadTest, JobsRunOneAfterAnotherAndAFailureIsToldOnceAtTheNextWait) {
  SideThread side;
  side.Wait();  // nothing handed over: returns at once
  std::vector<int> done;
  // The vector has no lock: each Wait ends one job before the next Start, so no two threads touch
  // it at once.
  for (int i = 0; i < 500; ++i) {
    side.Start([&done, i] { done.push_back(i); });
    side.Wait();
  }
  ASSERT_EQ(done.size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(done[static_cast<size_t>(i)], i);

  side.Start([] { throw std::runtime_error("disk full"); });
  EXPECT_THROW(side.Wait(), std::runtime_error);
  // The failure was handed over by the previous Wait and must not come back.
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

// True when the calling thread holds SIGTERM back.
bool HoldsTermBack() {
  // With a null new set, pthread_sigmask changes nothing and only reports the current mask.
  sigset_t now;
  pthread_sigmask(SIG_BLOCK, nullptr, &now);
  return sigismember(&now, SIGTERM) == 1;
}

TEST(SideThreadTest, TheThreadLeavesTheExitSignalsToTheProgramsOwnThread) {
  ASSERT_FALSE(HoldsTermBack());
  SideThread side;
  EXPECT_FALSE(HoldsTermBack());  // the starter's mask is as it was
  bool held_there = false;
  side.Start([&] { held_there = HoldsTermBack(); });
  side.Wait();
  EXPECT_TRUE(held_there);
  PdfPageCompressor compressor(8);
  // Reset, so that the result from the first thread cannot pass for the compressor's.
  held_there = false;
  compressor.RunAside([&] { held_there = HoldsTermBack(); });
  compressor.WaitAside();
  EXPECT_TRUE(held_there);
}

TEST(SideThreadTest, AJobHandedOverAfterTheThreadSleptStillRuns) {
  SideThread side;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));  // past the look-out
  std::atomic<int> runs{0};
  side.Start([&] { ++runs; });
  side.Wait();
  EXPECT_EQ(runs, 1);
}

// An exception leaving the destructor or the thread would end the program, so reaching the last
// line also shows that it was caught.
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

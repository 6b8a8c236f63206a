/*
 * Runs jobs one at a time on a second thread, with the job, flags and kept failure passed under
 * one mutex. Start sets the atomics that Run watches; Run clears running_ when the job ends, which
 * is what Wait watches. Both sides first call LookOut without the lock, then test again under it
 * and sleep on changed_ if still needed.
 */
#include "platform/side_thread.h"

#include <utility>

#include "platform/exit_signals.h"
#include "platform/look_out.h"

namespace qs {

SideThread::SideThread() {
  // A new thread inherits its creator's signal mask, so this guard must live until the thread is
  // made.
  const ExitSignalsHeldBack held;
  thread_ = std::thread([this] { Run(); });
}

SideThread::~SideThread() {
  try {
    Wait();
  } catch (...) {
    // A failure no one will wait for any more.
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    // Run wakes only for handed_, so stopping has to set it too.
    handed_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
  thread_.join();
}

void SideThread::Start(std::function<void()> job) {
  bool sleeping;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    job_ = std::move(job);
    running_.store(true, std::memory_order_release);
    handed_.store(true, std::memory_order_release);
    // If this is false, Run has yet to test handed_ under the mutex and will see it there, so no
    // wake-up is needed.
    sleeping = sleeping_;
  }
  if (sleeping) changed_.notify_all();
}

void SideThread::Wait() {
  LookOut([this] { return !running_.load(std::memory_order_acquire); });
  std::unique_lock<std::mutex> lock(mutex_);
  if (running_.load(std::memory_order_relaxed)) {
    waiting_ = true;
    changed_.wait(lock, [this] { return !running_.load(std::memory_order_relaxed); });
    waiting_ = false;
  }
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void SideThread::Run() {
  for (;;) {
    LookOut([this] { return handed_.load(std::memory_order_acquire); });
    std::unique_lock<std::mutex> lock(mutex_);
    if (!handed_.load(std::memory_order_relaxed)) {
      sleeping_ = true;
      changed_.wait(lock, [this] { return handed_.load(std::memory_order_relaxed); });
      sleeping_ = false;
    }
    if (stop_) return;
    handed_.store(false, std::memory_order_relaxed);
    // Declared after the lock, so it is destroyed first: what the job captured is gone before Wait
    // can get the mutex and return.
    const std::function<void()> job = std::move(job_);
    job_ = nullptr;
    lock.unlock();
    const std::exception_ptr error = RunKeepingFailure(job);
    lock.lock();
    error_ = error;
    running_.store(false, std::memory_order_release);
    if (waiting_) changed_.notify_all();
  }
}

}  // namespace qs

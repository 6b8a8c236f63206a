// A thread kept for work handed to it one job at a time, so a caller can go
// on while the last job it handed over runs. A job's failure is kept and
// thrown to the caller when it next waits. The thread never takes the exit
// signals.
#pragma once
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace qs {

class SideThread {
 public:
  SideThread();
  // Waits for the job running, then ends the thread.
  ~SideThread();
  SideThread(const SideThread&) = delete;
  SideThread& operator=(const SideThread&) = delete;

  // Starts `job` on the thread; call once Wait has returned since the last
  // job.
  void Start(std::function<void()> job);
  // Waits for the job running (none: returns at once); throws what it
  // threw, once.
  void Wait();

 private:
  void Run();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  std::atomic<bool> handed_{false};   // a job (or the end) not yet taken by the thread
  std::atomic<bool> running_{false};  // a job handed over and not yet ended
  bool sleeping_ = false;             // the thread waits for a job
  bool waiting_ = false;              // the caller waits for the job's end
  bool stop_ = false;
  std::exception_ptr error_;
  std::thread thread_;  // started once everything it uses is made
};

}  // namespace qs

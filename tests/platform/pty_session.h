// A pseudo-terminal for running the real terminal backend in a test: the
// backend gets the slave side as its terminal; the test types by writing to
// the master side and sees everything the backend sent to the terminal.
#pragma once
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace qs::testing {

class PtySession {
 public:
  PtySession(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::openpty(&master_, &slave_, nullptr, nullptr, &ws);
    out = ::fdopen(slave_, "w");
    in = ::fdopen(::dup(slave_), "r");
    reader_ = std::thread([this] { Drain(); });
  }
  ~PtySession() {
    HangUp();
    std::fclose(in);
    std::fclose(out);
  }
  // Closes the keyboard-and-screen side, as a closed terminal window does.
  void HangUp() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Types bytes as the keyboard would.
  void Send(std::string_view bytes) {
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    (void)n;
  }
  // Changes the window size and tells the process, as a terminal emulator
  // does.
  void Resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &ws);
    ::raise(SIGWINCH);
  }
  // Waits until nothing more arrives for a moment; returns all output.
  std::string Settled() {
    size_t seen = Size();
    for (int quiet = 0; quiet < 3;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
      size_t now = Size();
      quiet = now == seen ? quiet + 1 : 0;
      seen = now;
    }
    std::lock_guard<std::mutex> lock(mu_);
    return output_;
  }
  // Output after the first `from` bytes, once settled.
  std::string SettledSince(size_t from) { return Settled().substr(from); }
  size_t Size() {
    std::lock_guard<std::mutex> lock(mu_);
    return output_.size();
  }

  FILE* out = nullptr;
  FILE* in = nullptr;

 private:
  void Drain() {
    char buf[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) continue;
      std::lock_guard<std::mutex> lock(mu_);
      output_.append(buf, static_cast<size_t>(n));
    }
  }
  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread reader_;
  std::mutex mu_;
  std::string output_;
};

}  // namespace qs::testing

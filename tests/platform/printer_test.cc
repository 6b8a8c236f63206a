// Printer destinations: where QUILLSTONE_PRINTER sends the bytes, and how
// a destination that cannot take them is reported.
#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/io_error.h"
#include "platform/printer_destinations.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(tmp_.path());
  }
  void TearDown() override {
    ::unsetenv("QUILLSTONE_PRINTER");
    std::filesystem::current_path(old_cwd_);
  }
  std::unique_ptr<Printer> PrinterFor(const std::string& value) {
    ::setenv("QUILLSTONE_PRINTER", value.c_str(), 1);
    return MakePrinterFromEnvironment();
  }
  std::string Path(const std::string& name) const { return tmp_.path() + "/" + name; }
  std::string Contents(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(const std::string& name, const std::string& text, bool exec = false) {
    std::ofstream(Path(name), std::ios::binary) << text;
    if (exec) ::chmod(Path(name).c_str(), 0755);
  }
  // The error code of the first failing step, 0 when none fails.
  static int CodeOf(Printer& p, const std::string& bytes) {
    try {
      p.Write(bytes);
      p.EndJob();
    } catch (const IoError& e) {
      return e.code;
    }
    return 0;
  }
  static bool IsPrinterCode(int code) {
    return code == err::kPrinterTimeout || code == err::kDeviceFault;
  }
  testing::TempDir tmp_;
  std::filesystem::path old_cwd_;
};

TEST_F(PrinterTest, UnsetAppendsToPrinterTxtInTheCurrentDirectory) {
  WriteFile("PRINTER.TXT", "earlier\r\n");
  ::unsetenv("QUILLSTONE_PRINTER");
  auto p = MakePrinterFromEnvironment();
  p->Write("one\r\n");
  p->EndJob();
  p->Write("two\r\n\f");
  p->EndJob();
  EXPECT_EQ(Contents("PRINTER.TXT"), "earlier\r\none\r\ntwo\r\n\f");
}

TEST_F(PrinterTest, PathIsAppendedToAndCreated) {
  auto p = PrinterFor(Path("out.prn"));
  p->Write("A");
  p->Write("B");
  p->EndJob();
  p->Write("C");
  EXPECT_EQ(Contents("out.prn"), "ABC");
  struct stat st {};
  ASSERT_EQ(::stat(Path("out.prn").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(PrinterTest, DestinationsThatCannotTakeBytesArePrinterErrors) {
  std::filesystem::create_directories(Path("adir"));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
  const std::string cases[] = {
      Path("no/such/dir/out.prn"),  // cannot be opened
      Path("adir"),                 // a directory
      "/dev/full",                  // a device that takes nothing
      Path("fifo"),                 // a pipe nobody reads
      "|quillstone-no-such-spooler",
      "|",                          // no command at all
  };
  for (const auto& c : cases) {
    auto p = PrinterFor(c);
    const int code = CodeOf(*p, "line\r\n");
    EXPECT_TRUE(IsPrinterCode(code)) << c << " gave " << code;
  }
}

TEST_F(PrinterTest, RetryAfterAFailureWorksOnceTheDestinationIsBack) {
  auto p = PrinterFor(Path("later/out.prn"));
  EXPECT_TRUE(IsPrinterCode(CodeOf(*p, "first\r\n")));
  std::filesystem::create_directories(Path("later"));
  p->Write("first\r\n");  // the trap's Return: the same bytes again
  p->EndJob();
  EXPECT_EQ(Contents("later/out.prn"), "first\r\n");
}

TEST_F(PrinterTest, SpoolCommandGetsItsWordsLiterallyAndOneRunPerJob) {
  // The spooler notes its arguments, chats on stdout and stderr, and
  // keeps each job's bytes with a marker after it.
  WriteFile("spool.sh",
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
            "echo chatter; echo complaint >&2\n"
            "cat >> \"$0.jobs\"; echo '<end>' >> \"$0.jobs\"\n",
            true);
  const std::string words[] = {"-d", "labels", "$(touch${IFS}INJECTED)",
                               "a;touch${IFS}INJECTED2", "'quoted'"};
  std::string command = "|" + Path("spool.sh");
  for (const auto& w : words) command += "  " + w;

  // The spooler's own output must not reach the terminal.
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved_out = ::dup(1), saved_err = ::dup(2);
  const int sink = ::open(Path("terminal.out").c_str(), O_WRONLY | O_CREAT, 0644);
  ::dup2(sink, 1);
  ::dup2(sink, 2);
  auto p = PrinterFor(command);
  p->Write("job one\r\n");
  p->Write("\f");
  p->EndJob();
  p->Write("job two\r\n");
  p->EndJob();
  ::dup2(saved_out, 1);
  ::dup2(saved_err, 2);
  ::close(sink);
  ::close(saved_out);
  ::close(saved_err);

  std::string expected_args;
  for (const auto& w : words) expected_args += w + "\n";
  EXPECT_EQ(Contents("spool.sh.args"), expected_args);
  EXPECT_EQ(Contents("spool.sh.jobs"), "job one\r\n\f<end>\njob two\r\n<end>\n");
  EXPECT_FALSE(std::filesystem::exists(Path("INJECTED")));
  EXPECT_FALSE(std::filesystem::exists(Path("INJECTED2")));
  EXPECT_EQ(Contents("terminal.out"), "");
}

TEST_F(PrinterTest, SpoolerThatDiesIsAPrinterErrorNotACrash) {
  auto p = PrinterFor("|true");
  // More than a pipe holds, so the write must find the reader gone.
  const std::string job(1 << 20, 'x');
  EXPECT_TRUE(IsPrinterCode(CodeOf(*p, job)));
  EXPECT_TRUE(IsPrinterCode(CodeOf(*p, job)));  // and again on the retry
}

TEST_F(PrinterTest, SpoolerThatRejectsTheJobIsReportedAndTheJobIsKept) {
  WriteFile("reject.sh", "#!/bin/sh\ncat >> \"$0.seen\"\nexit 3\n", true);
  auto p = PrinterFor("|" + Path("reject.sh"));
  p->Write("a label\r\n");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    try {
      p->EndJob();
      ADD_FAILURE() << "a spooler's failure was reported as success";
    } catch (const IoError& e) {
      EXPECT_EQ(e.code, err::kDeviceFault);
    }
  }
  // Each Return in the error box sent the whole job again.
  EXPECT_EQ(Contents("reject.sh.seen"), "a label\r\na label\r\n");
  WriteFile("accept.sh", "#!/bin/sh\ncat > /dev/null\n", true);
  auto ok = PrinterFor("|" + Path("accept.sh"));
  EXPECT_EQ(CodeOf(*ok, "a label\r\n"), 0);
}

// A spooler that fails its first job (taking all of it, or dying before
// the end) and works afterwards: the retry prints the job exactly once.
TEST_F(PrinterTest, SpoolerThatFailsOnceThenWorksPrintsTheJobOnceAfterTheRetry) {
  struct Case {
    const char* name;
    const char* first_run;  // what the spooler does the first time
  };
  const Case cases[] = {
      {"takes the job and exits 1", "cat > /dev/null; exit 1"},
      {"dies at once", "exit 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Path("once.sh.failed"));
    std::filesystem::remove(Path("once.sh.jobs"));
    WriteFile("once.sh",
              std::string("#!/bin/sh\n"
                          "if [ ! -e \"$0.failed\" ]; then touch \"$0.failed\"; ") +
                  c.first_run + "; fi\n"
                  "cat >> \"$0.jobs\"; echo '<end>' >> \"$0.jobs\"\n",
              true);
    auto p = PrinterFor("|" + Path("once.sh"));
    std::string job;
    for (int i = 0; i < 2000; ++i) job += "label line " + std::to_string(i) + "\r\n";
    // Written as the print run does, a row at a time; each failing call
    // is retried as Return in the error box retries it.
    int failures = 0;
    auto retried = [&](auto op) {
      for (int tries = 0; tries < 5; ++tries) {
        try {
          op();
          return;
        } catch (const IoError& e) {
          EXPECT_TRUE(IsPrinterCode(e.code));
          ++failures;
        }
      }
      ADD_FAILURE() << "still failing";
    };
    for (size_t at = 0; at < job.size(); at += 700)
      retried([&] { p->Write(std::string_view(job).substr(at, 700)); });
    retried([&] { p->EndJob(); });
    EXPECT_GE(failures, 1);
    EXPECT_EQ(Contents("once.sh.jobs"), job + "<end>\n");
    // The next job starts empty.
    p->Write("next\r\n");
    p->EndJob();
    EXPECT_EQ(Contents("once.sh.jobs"), job + "<end>\nnext\r\n<end>\n");
  }
}

TEST(SpoolCommand, SplitsAtWhiteSpaceOnly) {
  EXPECT_EQ(SplitSpoolCommand("  lp -d\tlabels  "),
            (std::vector<std::string>{"lp", "-d", "labels"}));
  EXPECT_EQ(SplitSpoolCommand("a\"b c\""), (std::vector<std::string>{"a\"b", "c\""}));
  EXPECT_TRUE(SplitSpoolCommand("   ").empty());
}

TEST(ResumableWrite, RetryOfTheFailedBytesSendsOnlyTheRest) {
  ResumableWrite r;
  EXPECT_EQ(r.Remaining("abcdef"), "abcdef");
  r.Failed("abcdef", 2);
  EXPECT_EQ(r.Remaining("abcdef"), "cdef");
  EXPECT_EQ(r.Remaining("other"), "other");
  r.Clear();
  EXPECT_EQ(r.Remaining("abcdef"), "abcdef");
}

TEST(MemoryPrinter, FailsTheGivenNumberOfTimesThenTakesTheBytes) {
  MemoryPrinter p;
  p.fail_code = err::kOutOfPaper;
  p.fail_times = 2;
  for (int i = 0; i < 2; ++i) {
    try {
      p.Write("line\r\n");
      ADD_FAILURE() << "write " << i << " should fail";
    } catch (const IoError& e) {
      EXPECT_EQ(e.code, err::kOutOfPaper);
    }
  }
  p.Write("line\r\n");
  p.EndJob();
  EXPECT_EQ(p.output, "line\r\n");
  EXPECT_EQ(p.jobs, 1);
}

}  // namespace
}  // namespace qs

// Taking over a handed state: only a private file of this user is read,
// and the variable and descriptor are gone afterwards. Starting a partner
// that is missing or not executable fails with its code and leaves the
// process as it was.
#include "platform/program_switch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/io_error.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

// One row of input for HandOverFileFault. The test passes 1000 as the user's own id, so an owner
// of 1000 is the user and any other owner is a stranger.
struct FaultCase {
  const char* name;
  bool is_regular;
  uint32_t owner;
  uint32_t mode;
  int64_t size;
  const char* fault;  // "" when acceptable
};

class HandOverFileRule : public ::testing::TestWithParam<FaultCase> {};

// Runs once per row. The rule is given plain values and no real file, so owners and sizes that
// would be awkward to create can still be tried.
TEST_P(HandOverFileRule, RefusesWhatOthersCouldHaveTouched) {
  const FaultCase& c = GetParam();
  const std::string fault = HandOverFileFault(c.is_regular, c.owner, c.mode, c.size, 1000);
  // An acceptable file is compared exactly, because find("") succeeds at position 0 of any string
  // and would let every fault message pass.
  if (*c.fault == '\0')
    EXPECT_EQ(fault, "");
  else
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
}

// The refused rows start from the Private row and spoil one property of it: owner, permission
// bits, kind or size. The three mode rows each add one bit, such as 0604 for reading by others, so
// a check that looked only at the group or only at writing would miss one. The last argument turns
// the row's name into the test's name, so names must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverFileRule,
    ::testing::Values(
        FaultCase{"Private", true, 1000, S_IFREG | 0600, 5391, ""},
        FaultCase{"OwnerReadOnly", true, 1000, S_IFREG | 0400, 5391, ""},
        FaultCase{"AnotherUser", true, 0, S_IFREG | 0600, 5391, "another user"},
        FaultCase{"GroupReadable", true, 1000, S_IFREG | 0640, 5391, "open to other users"},
        FaultCase{"WorldReadable", true, 1000, S_IFREG | 0604, 5391, "open to other users"},
        FaultCase{"WorldWritable", true, 1000, S_IFREG | 0602, 5391, "open to other users"},
        FaultCase{"NotAFile", false, 1000, S_IFIFO | 0600, 5391, "not a file"},
        FaultCase{"Empty", true, 1000, S_IFREG | 0600, 0, "empty"},
        FaultCase{"Huge", true, 1000, S_IFREG | 0600, kMaxHandOverBytes + 1, "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts a state file behind a descriptor in this process and names it in the variable, as a
// starting partner would. The environment is shared by the whole test program, so the destructor
// clears the variable whichever way a test ends.
class TakeHandedOverStateTest : public ::testing::Test {
 protected:
  ~TakeHandedOverStateTest() override {
    ::unsetenv(kHandOverFdVariable);
    // Holds -1 when no file was handed over or when the test has seen its descriptor closed
    // already.
    if (fd_ >= 0) ::close(fd_);
  }
  // A file holding `text` with `mode`, open for reading, its descriptor
  // named in the variable.
  int HandFile(const std::string& text, mode_t mode) {
    // The name is fixed and opened with O_EXCL, so a test can call this only once.
    const std::string path = tmp_.path() + "/state";
    // Created as 0600 so it can be written; the wanted mode is set afterwards with chmod, which
    // the umask does not trim.
    const int w = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    EXPECT_EQ(::write(w, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(w);
    ::chmod(path.c_str(), mode);
    // A second open starts at offset 0, whereas the writing descriptor stood at the end of the
    // text.
    fd_ = ::open(path.c_str(), O_RDONLY);
    ::setenv(kHandOverFdVariable, std::to_string(fd_).c_str(), 1);
    return fd_;
  }
  // Returns the refusal's message, or "accepted" when nothing was thrown. Any other exception
  // passes through and fails the test.
  std::string Refusal() {
    try {
      TakeHandedOverState();
    } catch (const HandOverRefused& e) {
      return e.what();
    }
    return "accepted";
  }
  testing::TempDir tmp_;
  int fd_ = -1;
};

TEST_F(TakeHandedOverStateTest, NoVariableIsNoState) {
  ::unsetenv(kHandOverFdVariable);
  EXPECT_FALSE(TakeHandedOverState().has_value());
}

TEST_F(TakeHandedOverStateTest, PrivateFileIsReadAndReleased) {
  const int fd = HandFile("the state", 0600);
  const std::optional<std::string> got = TakeHandedOverState();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, "the state");
  EXPECT_EQ(std::getenv(kHandOverFdVariable), nullptr);
  // F_GETFD gives -1 for a number that is not an open descriptor.
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "descriptor left open";
  // The number no longer belongs to this test; closing it again in the destructor could close
  // something else that has since been given the same number.
  fd_ = -1;
}

TEST_F(TakeHandedOverStateTest, FileReadableByOthersIsRefused) {
  HandFile("the state", 0644);
  EXPECT_NE(Refusal().find("open to other users"), std::string::npos);
  // A refusal clears the variable too, so it cannot be passed on to a later child.
  EXPECT_EQ(std::getenv(kHandOverFdVariable), nullptr);
}

TEST_F(TakeHandedOverStateTest, FileOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
  const int fd = HandFile("the state", 0600);
  // The test runs as user 0 here, so a file owned by 65534 belongs to someone else although its
  // mode is still 0600.
  ASSERT_EQ(::fchown(fd, 65534, 65534), 0);
  EXPECT_NE(Refusal().find("another user"), std::string::npos);
}

TEST_F(TakeHandedOverStateTest, BadDescriptorNamesAreRefused) {
  // In order: nothing, no number, a number with a tail, a negative one, the three standard
  // streams, and one too large for an int.
  for (const char* value : {"", "x", "5x", "-4", "0", "1", "2", "99999999999"}) {
    ::setenv(kHandOverFdVariable, value, 1);
    EXPECT_NE(Refusal(), "accepted") << "'" << value << "'";
  }
  ::setenv(kHandOverFdVariable, "987", 1);  // names no open descriptor
  // 987 is well formed, so it gets past the reading of the number and is refused for the
  // descriptor itself.
  EXPECT_NE(Refusal().find("missing"), std::string::npos);
}

// The process after a start that failed: no descriptor named, no exit
// signal left blocked.
void ExpectUnchanged() {
  EXPECT_EQ(std::getenv(kHandOverFdVariable), nullptr);
  sigset_t mask;
  ::sigprocmask(SIG_BLOCK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGINT));
}

// Returns the IoError code of a failed start, or 0 if StartInPlace comes back without one.
int StartFailureCode(const std::string& program) {
  ExecProgramSwitch sw{TerminalMode{}};
  try {
    sw.StartInPlace(program, "state");
  } catch (const IoError& e) {
    return e.code;
  }
  return 0;
}

TEST(ExecProgramSwitch, MissingPartnerIsFileNotFound) {
  EXPECT_EQ(StartFailureCode("qs-no-such-program"), err::kFileNotFound);
  ExpectUnchanged();
}

TEST(ExecProgramSwitch, PartnerThatMayNotRunIsAnAccessFault) {
  // Beside this test program, where a partner would be looked for.
  const std::string name = "qs-not-executable-" + std::to_string(::getpid());
  // The process id in the name keeps test programs running side by side from meeting on the same
  // file.
  const std::string path = OwnProgramDirectory() + "/" + name;
  // Mode 0644 has no execute bit, and without one even root may not run the file.
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // An EXPECT and not an ASSERT, so that a failure here still reaches the unlink below.
  EXPECT_EQ(StartFailureCode(name), err::kPathAccess);
  ::unlink(path.c_str());
  ExpectUnchanged();
}

TEST(ExecProgramSwitch, OnlyBareNamesAreStarted) {
  // A path would reach outside the program's own directory.
  EXPECT_EQ(StartFailureCode("../lkpt"), err::kBadFileName);
  // A shell at this path would be found and could run, so the error has to come from the form of
  // the name.
  EXPECT_EQ(StartFailureCode("/bin/sh"), err::kBadFileName);
  EXPECT_EQ(StartFailureCode(""), err::kBadFileName);
}

}  // namespace
}  // namespace qs

/*
 * Checks how a list of words becomes a ContactsCommand, without opening a label file or running
 * the command. One table drives the accepted forms: each row goes through ParseContactsCommand and
 * its outcome is compared field by field. The plain tests after it cover the options of
 * --duplicates, the exact text given for refused words, and a second parse following a failed one.
 */
#include "command_line/contacts_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qs {
namespace {

struct ParseCase {
  // Also becomes the end of the generated test's name, so it must be unique in the table and hold
  // just letters, digits and underscores.
  const char* what;
  std::vector<std::string> args;
  ContactsCommand::Kind kind;
  // Empty when an export names no file or names "-"; an import keeps "-" as it was written.
  std::string contacts_file;
  std::string label_file;
  std::string st;   // the ST item of the group, as the search screen fills it
  std::string zip;  // the ZIP item
};

class ParseContactsCommandTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseContactsCommandTest, ReadsTheCommandAsWritten) {
  const ParseCase& c = GetParam();
  ContactsCommand cmd;
  std::string problem;
  // Stops the case here on a refusal, so the fields below are compared only after a successful
  // parse.
  ASSERT_TRUE(ParseContactsCommand(c.args, &cmd, &problem)) << problem;
  EXPECT_EQ(cmd.kind, c.kind);
  EXPECT_EQ(cmd.contacts_file, c.contacts_file);
  EXPECT_EQ(cmd.label_file, c.label_file);
  // Items are compared in their stored form: st=oh is expected as "OH" padded with blanks to four
  // characters, and zip=453? as "453" without the question mark.
  EXPECT_EQ(cmd.group.SearchItems[1], c.st);
  EXPECT_EQ(cmd.group.SearchItems[2], c.zip);
}

using K = ContactsCommand::Kind;
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseContactsCommandTest,
    ::testing::Values(
        ParseCase{"import_two_words", {"--import", "a.csv", "B:X"}, K::kImport, "a.csv", "B:X", "", ""},
        ParseCase{"import_joined", {"--import=a.csv", "B:X"}, K::kImport, "a.csv", "B:X", "", ""},
        ParseCase{"import_from_standard_input", {"--import", "-", "B:X"}, K::kImport, "-", "B:X", "", ""},
        ParseCase{"several_items_after_one_group",
                  {"--export", "csv", "B:X", "--group", "st=oh", "zip=453?"},
                  K::kExport, "", "B:X", "OH  ", "453"},
        ParseCase{"group_repeated",
                  {"--export=csv", "--group", "st=OH", "B:X", "--group=zip=453?", "out.csv"},
                  K::kExport, "out.csv", "B:X", "OH  ", "453"},
        ParseCase{"file_with_equals_sign_is_a_file",
                  {"--export", "csv", "B:X", "--group", "st=OH", "out=1.csv"},
                  K::kExport, "out=1.csv", "B:X", "OH  ", ""},
        ParseCase{"dash_is_standard_output", {"--export", "vcard", "B:X", "-"}, K::kExport, "", "B:X", "", ""},
        ParseCase{"double_dash_ends_options",
                  {"--export", "csv", "--", "B:X", "--group"}, K::kExport, "--group", "B:X", "", ""},
        ParseCase{"duplicates", {"--duplicates", "B:X", "--mark", "dup"}, K::kDuplicates, "", "B:X", "", ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ParseContactsCommand, DuplicatesTakesMarkAndReport) {
  ContactsCommand cmd;
  std::string problem;
  // --report comes before --duplicates, so whether an option belongs to the command can't be
  // judged until the command word has been read.
  ASSERT_TRUE(ParseContactsCommand({"--report=r.txt", "--duplicates", "B:X", "--mark", "Dup"}, &cmd,
                                   &problem))
      << problem;
  // The parser keeps the mark's case as typed.
  EXPECT_EQ(cmd.mark, "Dup");
  EXPECT_EQ(cmd.report_file, "r.txt");
}

TEST(ParseContactsCommand, UsageFaultsSayWhat) {
  // Each pair holds the words and the whole message expected for them. The comparison is exact, so
  // rewording a message in the parser means changing it here too.
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--import", "a.csv"}, "--import wants FILE D:NAME"},
      {{"--export"}, "--export wants the format: csv or vcard"},
      {{"--export", "pdf", "B:X"}, "--export wants the format csv or vcard (got \"pdf\")"},
      {{"--export", "csv", "B:X", "--group"}, "--group wants one or more ITEM=VALUE"},
      {{"--import", "a.csv", "B:X", "--group", "st=OH"}, "--group belongs to --export"},
      {{"--export", "csv", "B:X", "--map", "city=Town"}, "--map belongs to --import"},
      {{"--import", "a.csv", "B:X", "--mark", "DUP"}, "--mark and --report belong to --duplicates"},
      {{"--import", "a.csv", "--export", "csv", "B:X"},
       "give one of --import, --export or --duplicates"},
      {{"--duplicates", "B:X", "B:Y"}, "--duplicates wants D:NAME"},
      {{"--import", "a.csv", "B:X", "--frobnicate"}, "unknown option --frobnicate"},
      {{"a.csv", "B:X"}, "give --import, --export or --duplicates"},
  };
  for (const auto& [args, expected] : bad) {
    ContactsCommand cmd;
    std::string problem;
    EXPECT_FALSE(ParseContactsCommand(args, &cmd, &problem)) << expected;
    EXPECT_EQ(problem, expected);
  }
}

// The parser starts afresh each time: a second parse after one that
// stopped part way reads all of its own words.
TEST(ParseContactsCommand, EachParseStartsFromTheFirstWord) {
  ContactsCommand cmd;
  std::string problem;
  // The parse fails at the third word with B:X still unread, and the same cmd and problem then go
  // into the next call.
  EXPECT_FALSE(ParseContactsCommand({"--export", "csv", "--bad", "B:X"}, &cmd, &problem));
  ASSERT_TRUE(ParseContactsCommand({"--import", "a.csv", "B:X"}, &cmd, &problem)) << problem;
  EXPECT_EQ(cmd.label_file, "B:X");
}

}  // namespace
}  // namespace qs

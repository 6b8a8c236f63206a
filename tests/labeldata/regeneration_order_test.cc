// Index regeneration puts entries in key order by the whole key, not by
// its first characters: keys that agree in their first 8 (or 12) bytes
// still come out in order, key for key as the merge of the same labels
// gives them, and equal keys in the order of their records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labeldata/label_fixture.h"

namespace qs::testing {
namespace {

using std::string;

class RegenerationOrderTest : public LabelFileTest {
 protected:
  // The trimmed field `field` of the labels index `order` leads to, in its
  // order.
  // The keys of index `order`, in its order (each entry without its
  // record number).
  std::vector<string> Keys(int order) {
    std::vector<string> out;
    for (const string& e : Entries(order)) out.push_back(e.substr(0, e.size() - 4));
    return out;
  }
  std::vector<string> FieldsInOrder(int order, int field) {
    std::vector<string> out;
    for (const string& e : Entries(order)) {
      string s = labels.ReadRecord(EntryRecordNumber(e)).Field(field);
      while (!s.empty() && s.back() == ' ') s.pop_back();
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(RegenerationOrderTest, KeysAgreeingInTheirFirstBytesStayInOrder) {
  // Saved out of order; each pair agrees in at least its first 8 bytes.
  const char* names[] = {"ANDERSON, ROBERT",  "ANDERSONVILLE",   "ANDERSON, RICHARD",
                         "ANDERSON, ROBERTA", "ANDERSON, R",     "ANDERSON, ROBERT B",
                         "ANDERSON, RICHARD", "ANDERSON, ROBERT"};
  const char* keywords[] = {"CUSTOMERSB", "CUSTOMERSA", "CUSTOMER",  "CUSTOMERSB",
                            "CUSTOMERS",  "CUSTOMERSA", "CUSTOMERSC", "CUSTOMER"};
  const char* zips[] = {"45319-4500", "45319-0001", "45319",      "45319-4500",
                        "45319-45",   "45319-0001", "45319-9999", "45319-4501"};
  for (int k = 0; k < 8; ++k) Save(MakeLabel(names[k], "OH", zips[k], "", "  -  -  ", {keywords[k]}));
  indexes.RebuildIndexes();
  std::vector<std::vector<string>> merged;
  for (int order = 0; order < 6; ++order) merged.push_back(Keys(order));

  ASSERT_TRUE(indexes.RegenerateIndexes());
  for (int order = 0; order < 6; ++order)
    EXPECT_EQ(Keys(order), merged[order]) << "key for key: " << kIndexExtensions[order];

  EXPECT_EQ(FieldsInOrder(0, 1),
            (std::vector<string>{"ANDERSON, R", "ANDERSON, RICHARD", "ANDERSON, RICHARD",
                                 "ANDERSON, ROBERT", "ANDERSON, ROBERT", "ANDERSON, ROBERT B",
                                 "ANDERSON, ROBERTA", "ANDERSONVILLE"}));
  EXPECT_EQ(FieldsInOrder(2, 7),
            (std::vector<string>{"45319", "45319-0001", "45319-0001", "45319-45", "45319-4500",
                                 "45319-4500", "45319-4501", "45319-9999"}));
  EXPECT_EQ(FieldsInOrder(5, 11),
            (std::vector<string>{"CUSTOMER", "CUSTOMER", "CUSTOMERS", "CUSTOMERSA", "CUSTOMERSA",
                                 "CUSTOMERSB", "CUSTOMERSB", "CUSTOMERSC"}));
  // Equal keys come in the order of their records.
  for (int order = 0; order < 6; ++order) {
    const std::vector<string> entries = Entries(order);
    for (size_t i = 1; i < entries.size(); ++i) {
      if (entries[i - 1].substr(0, entries[i].size() - 4) ==
          entries[i].substr(0, entries[i].size() - 4)) {
        EXPECT_LT(EntryRecordNumber(entries[i - 1]), EntryRecordNumber(entries[i]))
            << kIndexExtensions[order] << " entry " << i;
      }
    }
  }
}

}  // namespace
}  // namespace qs::testing

// The key look-up answers as a scan of the reference key table from its first
// entry does: every name at its entry, the first entry of a name given twice,
// and nothing for a key that is almost a name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_in_names.h"
#include "items.h"
#include "name_index.h"

namespace kestrine::testing {
namespace {

std::vector<TNarrowText> NamesOf(const TItems& items) {
  std::vector<TNarrowText> names;
  for (const TItem& item : items.Entries()) names.push_back(item.Name);
  return names;
}

// The first entry with the name, by a scan from the first entry.
std::int64_t Scan(const TItems& items, const std::string& key) {
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    if (items[i].Name == key) return i;
  }
  return -1;
}

TEST(NameIndex, FindsEveryNameAtItsEntry) {
  TItems items;
  items.BuildItems(BuiltInReferenceNames());
  const TNameIndex index(NamesOf(items));
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    ASSERT_EQ(index.Find(items[i].Name), i) << items[i].Name;
    // Near misses, some of which are other names ("Setup_Help1").
    const std::string& name = items[i].Name;
    for (const std::string& near :
         {name + " ", " " + name, name.substr(0, name.size() - 1), name + "1", name + "x"}) {
      EXPECT_EQ(index.Find(near), Scan(items, near)) << near;
    }
  }
  EXPECT_EQ(index.Find(""), -1);
  EXPECT_EQ(index.Find("author"), -1);
}

TEST(NameIndex, TakesTheFirstEntryOfANameGivenTwice) {
  TItems items;
  items.BuildItems({"Beta", "", "Alpha", "Beta", "A longer name than one word", ""});
  const TNameIndex index(NamesOf(items));
  EXPECT_EQ(index.Find("Beta"), 0);
  EXPECT_EQ(index.Find(""), 1);
  EXPECT_EQ(index.Find("Alpha"), 2);
  EXPECT_EQ(index.Find("A longer name than one word"), 4);
  EXPECT_EQ(index.Find("A longer name than one wore"), -1);
}

// The hash looks at a key's first and last eight bytes and its length: names
// alike there, and short names, are told apart by their bytes.
TEST(NameIndex, TellsApartNamesAlikeAtBothEnds) {
  std::vector<TNarrowText> names;
  for (const char middle : {'a', 'b', 'c'}) {
    for (std::size_t length = 17; length <= 40; length += 7) {
      std::string name(length, '_');
      name[length / 2] = middle;
      names.push_back(name);
    }
  }
  for (const char* name : {"", "a", "ab", "ba", "abc", "acb", "abcd", "abdc", "abcdefg", "abcdeff",
                           "abcdefgh", "abcdefgi", "0123456789abcdefgh"}) {
    names.push_back(name);
  }
  TItems items;
  items.BuildItems(names);
  const TNameIndex index(NamesOf(items));
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    EXPECT_EQ(index.Find(items[i].Name), i) << items[i].Name;
  }
  EXPECT_EQ(index.Find(std::string(24, '_')), -1);
  EXPECT_EQ(index.Find("abcdefgj"), -1);
  EXPECT_EQ(index.Find("0123456789abcdefgi"), -1);
}

}  // namespace
}  // namespace kestrine::testing

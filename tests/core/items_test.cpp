/*
 * Checks the item table through its whole use: built from a list of names, marked with the line a
 * name was seen on, then asked for its found items. ScanFor works out the expected answer by a
 * linear search, so FindFoundItem may work in whatever way agrees with it. Marking changes the
 * table, so each test builds its own.
 */
#include "items.h"

#include <gtest/gtest.h>

#include <set>

#include "built_in_names.h"

namespace kestrine {
namespace {

TItems BuiltTable() {
  TItems items;
  items.BuildItems(BuiltInReferenceNames());
  return items;
}

// What the lookups answer by a plain scan from the first entry.
std::int64_t ScanFor(const TItems& items, std::string_view key, bool foundOnly) {
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    if (items[i].Name == key && (!foundOnly || items[i].Found)) return i;
  }
  return -1;
}

TEST(BuildItems, TakesTheHiddenListsNamesAllUnseen) {
  const TItems items = BuiltTable();
  ASSERT_EQ(items.ItemCount(), 373);
  EXPECT_EQ(items[0].Name, "Author");
  EXPECT_EQ(items[1].Name, "Target");
  EXPECT_EQ(items[372].Name, "MemoEdit_SavingNow");
  std::set<std::string> unique;
  for (const TItem& item : items.Entries()) {
    EXPECT_FALSE(item.Found);
    EXPECT_EQ(item.LineIndex, -1);
    EXPECT_FALSE(item.Name.empty());
    unique.insert(item.Name);
  }
  // With 373 distinct names in 373 entries no name is repeated, which the scan test below needs
  // when it expects name i at entry i.
  EXPECT_EQ(unique.size(), 373u);
}

TEST(MarkItem, MarksOnlyAnExactName) {
  TItems items = BuiltTable();
  // The name is in the table, but until it is marked the lookup of found items gives -1.
  EXPECT_EQ(items.FindFoundItem("Target"), -1);
  for (const char* miss : {"target", "TARGET", " Target", "Target ", "", "Targe", "Target="}) {
    EXPECT_FALSE(items.MarkItem(3, miss)) << '"' << miss << '"';
  }
  EXPECT_TRUE(items.MarkItem(7, "Target"));
  EXPECT_TRUE(items[1].Found);
  EXPECT_EQ(items[1].LineIndex, 7);
  EXPECT_EQ(items.FindFoundItem("Target"), 1);
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    if (i == 1) continue;
    EXPECT_FALSE(items[i].Found);
    EXPECT_EQ(items[i].LineIndex, -1);
  }
}

TEST(Lookups, AnswerAsAScanWouldForEveryName) {
  TItems items = BuiltTable();
  const auto& names = BuiltInReferenceNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    EXPECT_EQ(items.FindFoundItem(name), ScanFor(items, name, true));
    if (i % 2 == 0) {
      EXPECT_TRUE(items.MarkItem(static_cast<std::int64_t>(i) * 10, name));
      EXPECT_EQ(items.FindFoundItem(name), ScanFor(items, name, true));
      EXPECT_EQ(items.FindFoundItem(name), static_cast<std::int64_t>(i));
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(items[static_cast<std::int64_t>(i)].Name, names[i]) << "order kept";
    EXPECT_EQ(items[static_cast<std::int64_t>(i)].LineIndex, i % 2 == 0 ? i * 10 : -1);
  }
}

TEST(Lookups, KeepTheFirstOfRepeatedNamesAsAScanDoes) {
  TItems items;
  items.BuildItems({"A", "B", "A"});
  EXPECT_TRUE(items.MarkItem(5, "A"));
  EXPECT_EQ(items.FindFoundItem("A"), 0);
  EXPECT_EQ(ScanFor(items, "A", true), 0);
  // Entry 0 took the mark, so the second "A" stays unseen.
  EXPECT_FALSE(items[2].Found);
}

}  // namespace
}  // namespace kestrine

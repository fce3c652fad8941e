// The key and value table of the configuration file.
#include "model/texttable.h"

#include "platform/base/numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies each key and value that ForEach visits into owned strings, so a test can compare the
// whole table, in visiting order, with one expected list.
Pairs EntriesOf(const CTextTable& table)
{
    Pairs pairs;
    table.ForEach([&pairs](std::string_view key, std::string_view value) {
        pairs.emplace_back(std::string(key), std::string(value));
    });
    return pairs;
}

// Keys compare byte for byte: a change of case, a trailing blank and the empty key each make their
// own entry, so six Sets with "Title" used twice leave five entries.
TEST(TextTable, KeysAreExactAndKeepTheOrderOfTheirFirstSet)
{
    CTextTable table;
    table.Set("Title", "Sale");
    table.Set("title", "lower");
    table.Set("Title ", "blank");
    table.Set("", "empty key");
    table.Set("Empty", "");
    // Setting a key that is already present replaces its value but keeps its first position, which
    // is why "Title" is still first in the entries below.
    table.Set("Title", "Clearance");  // replaced in place

    EXPECT_EQ(table.GetCount(), 5u);
    EXPECT_EQ(EntriesOf(table), (Pairs{{"Title", "Clearance"},
                                       {"title", "lower"},
                                       {"Title ", "blank"},
                                       {"", "empty key"},
                                       {"Empty", ""}}));

    // The out-parameter form of Lookup writes the view only on a hit; seeding it with "untouched"
    // shows that the miss on "TITLE" leaves it as it was.
    std::string_view value = "untouched";
    EXPECT_TRUE(table.Lookup("Empty", value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(table.Lookup("", value));
    EXPECT_EQ(value, "empty key");
    value = "untouched";
    EXPECT_FALSE(table.Lookup("TITLE", value));
    EXPECT_EQ(value, "untouched");

    // The fallback form returns the fallback only when the key is absent, and it takes a string
    // literal or a string_view alike.
    EXPECT_EQ(table.Lookup("Missing", "fallback"), "fallback");
    EXPECT_EQ(table.Lookup("Empty", "fallback"), "");  // a present empty value is no miss
    const std::string_view fallback = "fallback";
    EXPECT_EQ(table.Lookup("title", fallback), "lower");
    // Contains is exact too: the key with one trailing blank is found, the same key with two
    // blanks is not.
    EXPECT_TRUE(table.Contains("Title "));
    EXPECT_FALSE(table.Contains("Title  "));
}

TEST(TextTable, KeysAndValuesMayHoldAnyBytes)
{
    CTextTable table;
    // The two keys differ only after an embedded NUL and the value holds a NUL as well, so the
    // table must keep whole lengths; the three-byte prefix "nul" must match neither key.
    const std::string key("nul\0key", 7), other("nul\0kez", 7);
    const std::string value("\xFF\x80=\"\0end", 8);
    table.Set(key, value);
    table.Set(other, "second");
    EXPECT_EQ(table.Lookup(key, ""), value);
    EXPECT_EQ(table.Lookup(other, ""), "second");
    EXPECT_FALSE(table.Contains(std::string_view("nul", 3)));
}

// Many entries stay found, in the order of their first setting.
TEST(TextTable, ManyEntriesStayFoundInTheirOrder)
{
    CTextTable table;
    table.Set("first", "value of the first");
    // A value of 3 << 20 bytes (3 MiB) must come back whole, not cut short.
    const std::string big(3 << 20, 'x');
    table.Set("big", big);

    // 300000 numbered keys plus "first" and "big" give the expected count of 300002, and setting
    // "first" again afterwards must not add an entry.
    const int count = 300000;
    for (int i = 0; i < count; ++i)
        table.Set("m_PgDelay-" + FormatInt(i), FormatInt(i * 7));
    table.Set("first", "replaced");

    EXPECT_EQ(table.Lookup("first", ""), "replaced");
    EXPECT_EQ(table.Lookup("big", ""), big);
    EXPECT_EQ(table.GetCount(), size_t(count) + 2);
    // Samples every 997th key, 301 lookups in all; for example key m_PgDelay-997 must hold
    // FormatInt(997 * 7), which is "6979".
    for (int i = 0; i < count; i += 997)
        EXPECT_EQ(table.Lookup("m_PgDelay-" + FormatInt(i), ""), FormatInt(i * 7)) << i;
    EXPECT_FALSE(table.Contains("m_PgDelay-" + FormatInt(count)));
    // Keys are matched as text, not as numbers, so "m_PgDelay-01" does not find "m_PgDelay-1".
    EXPECT_FALSE(table.Contains("m_PgDelay-01"));
    const Pairs entries = EntriesOf(table);
    EXPECT_EQ(entries[0].first, "first");
    EXPECT_EQ(entries[1].first, "big");
    EXPECT_EQ(entries.back().first, "m_PgDelay-" + FormatInt(count - 1));
}

// Neither reserving ahead nor clearing breaks the table: after RemoveAll an old key is not found,
// and a key set again is the only entry.
TEST(TextTable, RemoveAllAndReserveLeaveAWorkingTable)
{
    CTextTable table;
    table.Reserve(1000);
    for (int i = 0; i < 100; ++i)
        table.Set(FormatInt(i), "v");
    table.RemoveAll();
    EXPECT_EQ(table.GetCount(), 0u);
    EXPECT_FALSE(table.Contains("1"));
    table.Set("1", "again");
    EXPECT_EQ(EntriesOf(table), (Pairs{{"1", "again"}}));
}

TEST(TextTable, CopiesAndMovesAreIndependentTables)
{
    CTextTable table;
    table.Set("a", "1");
    table.Set("b", "2");

    // The copy has entries of its own: changing "a" there leaves the original at "1", and the copy
    // keeps the original's order.
    CTextTable copy(table);
    copy.Set("a", "changed");
    EXPECT_EQ(table.Lookup("a", ""), "1");
    EXPECT_EQ(EntriesOf(copy), (Pairs{{"a", "changed"}, {"b", "2"}}));

    CTextTable moved(std::move(copy));
    EXPECT_EQ(moved.Lookup("a", ""), "changed");
    // The emptied table owns nothing of the moved texts and works on its own.
    copy.Set("c", "3");  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(EntriesOf(copy), (Pairs{{"c", "3"}}));
    EXPECT_EQ(EntriesOf(moved), (Pairs{{"a", "changed"}, {"b", "2"}}));

    // Assignment discards what the target held, so "old" is gone and the entries match the source
    // in the same order.
    CTextTable assigned;
    assigned.Set("old", "x");
    assigned = table;
    EXPECT_EQ(EntriesOf(assigned), EntriesOf(table));
}

// Equality compares the key and value pairs without regard to the order of setting; a changed
// value, or an extra key even with an empty value, makes the tables unequal.
TEST(TextTable, EqualityIgnoresOrderButNotValues)
{
    CTextTable a, b;
    a.Set("x", "1");
    a.Set("y", "2");
    b.Set("y", "2");
    b.Set("x", "1");
    EXPECT_TRUE(a == b);
    b.Set("x", "one");
    EXPECT_FALSE(a == b);
    b.Set("x", "1");
    b.Set("z", "");
    EXPECT_FALSE(a == b);
}

} // namespace

/*
 * Checks Value and the types it holds: ordering, number conversion, descriptions, dictionaries,
 * copies, Base64 and UUIDs. One total order underlies much of this, since dictionaries keep their
 * entries sorted by key and find them by the same comparison. An absent value is distinct from
 * Null: it sorts lowest, and collections drop it. Where an order is tested, all pairs or all
 * positions are compared, so that a fault in one direction or at one key length cannot hide.
 */
#include "orvane/platform/object/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <thread>

#include "tests/support/values.h"

namespace orvane {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Value, IsTotallyOrdered) {
  const auto older = Error::make("Z", 2);
  const auto newer = Error::make("A", 1);
  // From 2^53 on, doubles no longer reach every integer. Comparing 2^53 + 1 after conversion to
  // double would make it equal to 2^53, so mixed numbers have to be compared exactly.
  constexpr std::int64_t kFirstGap = std::int64_t{1} << 53;
  // Rising, with the values of one row equal.
  const std::vector<std::vector<Value>> rows{
      {Value(), nullptr, OptionalString(), Ref<Error>(), static_cast<const char*>(nullptr)},
      {Null()},
      {false},
      {true},
      {-kInfinity},
      {INT64_MIN, -0x1p63},
      {INT64_MIN + 1},
      {-0.5},
      {0, 0U, 0.0, -0.0},
      {1, 1.0},
      {kFirstGap, 0x1p53},
      {kFirstGap + 1},
      {kFirstGap + 2, 0x1p53 + 2},
      {INT64_MAX, std::uint64_t{INT64_MAX}},
      {std::uint64_t{1} << 63, 0x1p63},
      {UINT64_MAX},
      {0x1p64},
      {kInfinity},
      {kNan, -kNan},
      {""},
      {std::string(1, '\0')},
      {std::string(23, 'a')},
      {std::string(24, 'a')},
      {"b"},
      {"\xC3\xA9"},
      {Data(), Data(std::string_view("ab")).slice(1, 0)},
      {Data(std::string_view("b")), Data(std::string_view("ab")).slice(1, 1)},
      {Date(0)},
      {Date(kNan), Date(-kNan)},
      {Url::fileUrl("/a"), Url::parse("file:///a")},
      {Uuid()},
      {Value(Array())},
      {Array{1}, Array{1.0}},
      {Array{1, 0}},
      {Dictionary(), Dictionary{{"absent", nullptr}}},
      {Dictionary{{"a", 1}, {"b", 1}}, Dictionary{{"b", 1}, {"a", 1}}},
      {Dictionary{{"a", 2}}},
      {Set{1, 2}, Set{2, 1, 1.0, nullptr}},
      {older},
      {newer},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = 0; j < rows.size(); ++j) {
      for (const Value& left : rows[i]) {
        for (const Value& right : rows[j]) {
          EXPECT_TRUE((left <=> right) == (i <=> j))
              << left.oneLineDescription() << " against " << right.oneLineDescription();
        }
      }
    }
  }
}

TEST(Value, ReadsNumbersAsEachOther) {
  struct Case {
    Value value;
    std::int64_t integer;
    std::uint64_t unsignedInteger;
    bool boolean;
  };
  // Integers wrap between signed and unsigned, so -1 reads as UINT64_MAX. Doubles lose their
  // fraction and are clamped instead: -2.9 gives -2, and 0 when unsigned. Truth is judged before
  // the fraction goes, so 0.5 is true though it reads as 0; NaN is true as well. Text is not
  // parsed.
  for (const auto& [value, integer, unsignedInteger, boolean] : std::vector<Case>{
           {true, 1, 1, true},
           {false, 0, 0, false},
           {0, 0, 0, false},
           {-0.0, 0, 0, false},
           {-1, -1, UINT64_MAX, true},
           {UINT64_MAX, -1, UINT64_MAX, true},
           {0.5, 0, 0, true},
           {-2.9, -2, 0, true},
           {0x1p63, INT64_MAX, std::uint64_t{1} << 63, true},
           {kInfinity, INT64_MAX, UINT64_MAX, true},
           {-1e300, INT64_MIN, 0, true},
           {kNan, 0, 0, true},
           {"7", 0, 0, false},
       }) {
    SCOPED_TRACE(value.description());
    EXPECT_EQ(value.integerValue(), integer);
    EXPECT_EQ(value.unsignedValue(), unsignedInteger);
    EXPECT_EQ(value.boolValue(), boolean);
  }
}

TEST(Value, MayBeAssignedItsOwnContent) {
  const std::string text(100, 'x');
  Value value = Dictionary{{"outer", Dictionary{{"inner", text}}}};
  // The source lies inside the value being overwritten, so the assignment must not release the old
  // content before it has taken over the new.
  value = value["outer"];
  value = value["inner"];
  EXPECT_EQ(value.text(), text);
  // A subscript on something that is no dictionary gives an absent value, so lookups can be
  // chained without checks.
  EXPECT_FALSE(value["not"]["a dictionary"].isPresent());
}

TEST(Value, DescribesCollectionsOnOneLineOrSeveral) {
  const Value value = Dictionary{{"list", Array{true, Null(), "a \"b\"\n"}}, {7, Set()}};
  // The number 7 sorts before the text key. Inside a collection strings are quoted and escaped,
  // while a string described alone is printed as it is.
  EXPECT_EQ(value.oneLineDescription(), R"({7: (), "list": [1, <null>, "a \"b\"\n"]})");
  EXPECT_EQ(value.description(), R"({
    7: (),
    "list": [
        1,
        <null>,
        "a \"b\"\n"
    ]
})");
}

TEST(Value, DescribesScalars) {
  // Doubles are written with all the digits needed, and with an exponent only when very large
  // here. Long data is cut after 32 bytes, which are 64 hex digits, but its full size is still
  // given.
  for (const auto& [value, text] : std::vector<std::pair<Value, std::string>>{
           {Value(), "(null)"},
           {"two\nlines", "two\nlines"},
           {UINT64_MAX, "18446744073709551615"},
           {1e6, "1000000"},
           {-1.2345678901234567e-6, "-0.0000012345678901234567"},
           {1e300, "1e+300"},
           {-kNan, "nan"},
           {Data(std::string_view("\x01\xFF")), "<2 bytes: 01ff>"},
           {Data(std::vector<std::uint8_t>(5000)), "<5000 bytes: " + std::string(64, '0') + "...>"},
       }) {
    EXPECT_EQ(value.description(), text);
  }
}

TEST(Dictionary, KeepsTheLaterOfEqualKeysHoweverItIsMade) {
  std::vector<DictionaryEntry> entries;
  Dictionary oneByOne;
  for (int index = 0; index < 200; ++index) {
    // 37 and 50 have no common factor, so each block of 50 indices meets every number from 0 to 49
    // once. The last block, from index 150, decides the values: 150 gives 0 and 151 gives 37. Even
    // numbers become numeric keys, odd ones text.
    const int number = index * 37 % 50;
    entries.push_back({number % 2 == 0 ? Value(number) : Value(std::to_string(number)), index});
    oneByOne.set(entries.back().key, index);
  }
  // An entry with an absent value or key is skipped. It does not erase the "1" set earlier, so the
  // size stays 50.
  entries.push_back({"1", nullptr});
  entries.push_back({nullptr, 1});

  const Dictionary atOnce(entries);
  EXPECT_EQ(atOnce.size(), 50U);
  EXPECT_EQ(atOnce, oneByOne);
  // The key was stored as the integer 0 and is found by the equal double.
  EXPECT_EQ(atOnce.valueForKey(0.0), 150);
  EXPECT_EQ(atOnce["37"], 151);
  EXPECT_EQ(Dictionary(std::vector<DictionaryEntry>{{"a", 1}, {"a", 2}}), (Dictionary{{"a", 2}}));
}

TEST(Value, KeepsTextOfEveryLength) {
  std::string text;
  // The text is checked before it grows, so the lengths 0 to 39 are covered, each also through a
  // copy.
  for (char next = 'a'; text.size() < 40; next = next == 'z' ? 'a' : next + 1) {
    const Value value(text);
    EXPECT_EQ(value.text(), text);
    EXPECT_EQ(Value(value).text(), text);
    text += next;
  }
}

TEST(Dictionary, OrdersKeysThatShareTheirLeadingBytes) {
  // "leading2" differs from the longer keys in its eighth byte, where a space sorts before "2".
  // The longer keys differ from each other only in the fifteenth. Of the two equal keys the later
  // value, 4, wins.
  const Dictionary made(std::vector<DictionaryEntry>{{"a", 0},
                                                     {"leading2", 1},
                                                     {"leading bytes 2", 2},
                                                     {"leading bytes 1", 3},
                                                     {"leading bytes 1", 4}});
  const std::vector<std::string_view> keys = {"a", "leading bytes 1", "leading bytes 2",
                                              "leading2"};
  ASSERT_EQ(made.size(), keys.size());
  for (std::size_t index = 0; index < keys.size(); ++index) {
    EXPECT_EQ(made.begin()[index].key, keys[index]) << index;
  }
  EXPECT_EQ(made["leading bytes 1"], 4);
}

TEST(Dictionary, OrdersShortKeysOfEveryLength) {
  // Up to a word and past it, each beside keys that differ from it in the last byte alone.
  std::vector<std::string> texts;
  for (std::size_t size = 0; size <= 9; ++size) {
    std::string text = std::string("abcdefghi").substr(0, size);
    texts.push_back(text);
    if (size > 0) {
      // These bytes sort below and above the letter they replace, so each full text gets a
      // neighbour on either side.
      for (const char last : {'\x01', '\x7f'}) {
        text.back() = last;
        texts.push_back(text);
      }
    }
  }
  std::vector<DictionaryEntry> entries;
  // Entries go in backwards, so the dictionary cannot owe its order to the order of insertion.
  for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
    entries.push_back({*text, static_cast<std::int64_t>(text - texts.rbegin())});
  }
  const Dictionary made(std::move(entries));
  std::ranges::sort(texts);
  // The loop below indexes up to `texts.size()`, so a shorter dictionary has to end the test here.
  ASSERT_EQ(made.size(), texts.size());
  for (std::size_t index = 0; index < texts.size(); ++index) {
    EXPECT_EQ(made.begin()[index].key, texts[index]) << index;
    EXPECT_TRUE(made[texts[index]].isPresent()) << index;
  }
}

TEST(Dictionary, FindsOnlyStringsByText) {
  const Dictionary dictionary{{1, "number"}, {Data(std::string_view("k")), "data"}, {"m", "text"}};
  EXPECT_EQ(dictionary["m"], "text");
  // Neither the number 1 nor the data "k" answers to the text that looks like it.
  for (const char* key : {"", "1", "k"}) {
    EXPECT_FALSE(dictionary[key].isPresent()) << key;
  }
}

TEST(Collections, CopiesAreIndependentOnAnyThread) {
  const Dictionary original{{"list", Array{1}}, {"gone", true}};
  const auto change = [](Dictionary copy) {
    Array list = *copy["list"].array();
    // The array is appended to itself. The element is the list as it was before, giving [1, [1]]
    // and no cycle.
    list.append(list);
    copy.set("list", list);
    // "gone" sorts first and is removed. The key passed in belongs to the very entry that goes
    // away.
    copy.remove(copy.begin()->key);
    EXPECT_EQ(Value(copy).oneLineDescription(), R"({"list": [1, [1]]})");
  };
  // Both threads change copies of the same original at the same time, so shared storage must be
  // detached before it is written.
  std::thread other(change, original);
  change(original);
  other.join();
  EXPECT_EQ(original, (Dictionary{{"list", Array{1}}, {"gone", true}}));
}

TEST(Data, SpeaksBase64) {
  for (const auto& [bytes, text] : std::vector<std::pair<std::string_view, std::string>>{
           {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}}) {
    EXPECT_EQ(Data(bytes).base64(), text);
    EXPECT_EQ(Data::fromBase64(text), Data(bytes));
  }
  // Whitespace is skipped wherever it stands, even around the padding.
  EXPECT_EQ(Data::fromBase64("\tZm\r\n8 = "), Data(std::string_view("fo")));
  // Refused are incomplete groups, missing or surplus padding, text after the padding and bytes
  // outside the alphabet.
  for (const char* text : {"Z", "Z===", "Zg", "Zg=", "Zm9v=", "Zg==Zg==", "Zm9*", "Zm9\xFF"}) {
    EXPECT_FALSE(Data::fromBase64(text)) << text;
  }
}

TEST(Uuid, IsRandomAndPrintsCanonically) {
  const Uuid uuid{{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0, 1, 2, 3, 4, 5, 6, 0xFF}};
  EXPECT_EQ(uuid.text(), "01234567-89AB-CDEF-0001-0203040506FF");
  EXPECT_NE(Uuid::random(), Uuid::random());
  // Character 14 of the text holds the version, 4 for random ones. The top two bits of byte 8 are
  // the variant, binary 10.
  EXPECT_EQ(Uuid::random().text()[14], '4');
  EXPECT_EQ(Uuid::random().bytes[8] >> 6, 2);
}

}  // namespace
}  // namespace orvane

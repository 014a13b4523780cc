#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/archive/encoded.h"
#include "platform/archive/encoder.h"
#include "platform/archive/limits.h"
#include "platform/object/text.h"
#include "tests/platform/archive/fixtures.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using namespace test;
using enum ArchiveError;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Example {
  std::string_view hex;
  Value value;
};

void expectDecodes(const Example& example) {
  const Value decoded = unarchive(fromHex(example.hex), everyKind());
  EXPECT_EQ(decoded, example.value) << example.hex;
  EXPECT_EQ(decoded.kind(), example.value.kind()) << example.hex;
}

TEST(Codec, WritesAndReadsEachKind) {
  const Example examples[] = {
      // RFC 8949, appendix A.
      {"00", 0},
      {"01", 1},
      {"0a", 10},
      {"17", 23},
      {"1818", 24},
      {"1819", 25},
      {"1864", 100},
      {"1903e8", 1000},
      {"1a000f4240", 1000000},
      {"1b000000e8d4a51000", 1000000000000},
      {"1bffffffffffffffff", std::numeric_limits<std::uint64_t>::max()},
      {"20", -1},
      {"29", -10},
      {"3863", -100},
      {"3903e7", -1000},
      {"fb3ff199999999999a", 1.1},
      {"fa47c35000", 100000.0},
      {"fa7f7fffff", 3.4028234663852886e+38},
      {"fb7e37e43c8800759c", 1.0e+300},
      {"fbc010666666666666", -4.1},
      {"fa7f800000", kInfinity},
      {"faff800000", -kInfinity},
      {"fb7ff8000000000000", std::nan("")},
      {"f4", false},
      {"f5", true},
      {"f6", Null{}},
      {"d82076687474703a2f2f7777772e6578616d706c652e636f6d", Url::parse("http://www.example.com")},
      {"40", Data()},
      {"4401020304", fromHex("01020304")},
      {"60", ""},
      {"6161", "a"},
      {"6449455446", "IETF"},
      {"62225c", "\"\\"},
      {"62c3bc", "\u00fc"},
      {"63e6b0b4", "\u6c34"},
      {"64f0908591", "\U00010151"},
      {"80", Array()},
      {"83010203", Array{1, 2, 3}},
      {"8301820203820405", Array{1, Array{2, 3}, Array{4, 5}}},
      {"98190102030405060708090a0b0c0d0e0f101112131415161718181819",
       Array(std::vector<Value>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})},
      {"a0", Dictionary()},
      {"a201020304", Dictionary{{1, 2}, {3, 4}}},
      {"a26161016162820203", Dictionary{{"a", 1}, {"b", Array{2, 3}}}},
      {"826161a161626163", Array{"a", Dictionary{{"b", "c"}}}},
      {"a56161614161626142616361436164614461656145",
       Dictionary{{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}}},
      // Our own.
      {"18ff", 255},
      {"190100", 256},
      {"19ffff", 65535},
      {"1a00010000", 65536},
      {"1affffffff", 4294967295},
      {"1b0000000100000000", 4294967296},
      {"3b7fffffffffffffff", std::numeric_limits<std::int64_t>::min()},
      {"d8255001020000000000000000000000000000", Uuid{{1, 2}}},
      {"d90102820102", Set{2, 1}},
      {"d81b826444617465a1677365636f6e6473fb3ff8000000000000", Date(1.5)},
  };
  for (const Example& example : examples) {
    EXPECT_EQ(hexText(archive(example.value).value().bytes()), example.hex);
    expectDecodes(example);
  }
}

TEST(Codec, ReadsFormsThatItDoesNotWrite) {
  const Example examples[] = {
      // RFC 8949, appendix A.
      {"f90000", 0.0},
      {"f98000", -0.0},
      {"f93c00", 1.0},
      {"f93e00", 1.5},
      {"f97bff", 65504.0},
      {"f90001", 5.960464477539063e-8},
      {"f90400", 0.00006103515625},
      {"f9c400", -4.0},
      {"f97c00", kInfinity},
      {"f97e00", std::nan("")},
      {"f9fc00", -kInfinity},
      {"fa7fc00000", std::nan("")},
      {"fb7ff0000000000000", kInfinity},
      {"fbfff0000000000000", -kInfinity},
      // Our own.
      {"1b0000000000000001", 1},
      {"79000161", "a"},
      {"a2616201616102", Dictionary{{"a", 2}, {"b", 1}}},
      {"d9010283020102", Set{1, 2}},
  };
  for (const Example& example : examples) {
    expectDecodes(example);
  }
}

TEST(Codec, RejectsWhatIsOutsideTheEncoding) {
  const std::pair<std::string_view, ArchiveError> cases[] = {
      // What RFC 8949's appendix A has beyond the subset: bignums, tags other than those of
      // URLs, UUIDs, sets and records, simple values other than false, true and null, and
      // indefinite lengths.
      {"c249010000000000000000", kMalformed},
      {"3bffffffffffffffff", kUnsupported},
      {"c349010000000000000000", kMalformed},
      {"f7", kMalformed},
      {"f0", kMalformed},
      {"f8ff", kMalformed},
      {"c074323031332d30332d32315432303a30343a30305a", kMalformed},
      {"c11a514b67b0", kMalformed},
      {"c1fb41d452d9ec200000", kMalformed},
      {"d74401020304", kMalformed},
      {"d818456449455446", kMalformed},
      {"5f42010243030405ff", kMalformed},
      {"7f657374726561646d696e67ff", kMalformed},
      {"9fff", kMalformed},
      {"9f018202039f0405ffff", kMalformed},
      {"83019f0203ff820405", kMalformed},
      {"bf61610161629f0203ffff", kMalformed},
      {"826161bf61626163ff", kMalformed},
      // Our own.
      {"0000", kMalformed},                                  // a second item
      {"9f01ff", kMalformed},                                // indefinite length
      {"1c", kMalformed},                                    // reserved length
      {"f814", kMalformed},                                  // false in two bytes
      {"d82001", kMalformed},                                // a URL that is a number
      {"d8254101", kMalformed},                              // a short UUID
      {"d90102a0", kMalformed},                              // a set that is a map
      {"d81b816141", kMalformed},                            // a record without fields
      {"d81b826141a10101", kMalformed},                      // a record key that is a number
      {"d81b826444617465a0", kMalformed},                    // a date without seconds
      {"d81b826444617465a1677365636f6e647360", kMalformed},  // a date of text
      {"5bffffffffffffffff", kMalformed},                    // lengths that nothing fills
      {"9bffffffffffffffff", kMalformed},
      {"bb8000000000000000", kMalformed},
      {"3b8000000000000000", kUnsupported},
      {"62c0af", kInvalidText},
      {"696161616161ff616161", kInvalidText},
      {"d81b8261ffa0", kInvalidText},
      {"d8206120", kRefused},  // a URL that does not parse
  };
  for (const auto& [hex, code] : cases) {
    EXPECT_EQ(unarchiveFailure(fromHex(hex)), code) << hex;
    // Amid more, where the checker passes plain items without looking at the end for each. What
    // follows is sound, so the fault must be the case's own.
    const std::string amid = "82" + std::string(hex) + "7030313233343536373839616263646566";
    EXPECT_EQ(unarchiveFailure(fromHex(amid)), code) << amid;
  }
}

/// Every truncation fails as malformed, and every changed byte gives a value or an error.
void surviveEveryTruncationAndEveryChangedByte(const Data& whole) {
  for (std::size_t index = 0; index < whole.size(); ++index) {
    // Copies, so that a sanitizer sees a read past the end.
    EXPECT_EQ(unarchiveFailure(Data(whole.bytes().first(index))), kMalformed) << index;
    for (int byte = 0; byte < 256; ++byte) {
      std::vector<std::uint8_t> changed(whole.bytes().begin(), whole.bytes().end());
      changed[index] = static_cast<std::uint8_t>(byte);
      Ref<Error> error;
      const Value decoded = unarchive(Data(std::move(changed)), everyKind(), &error);
      ASSERT_NE(decoded.isPresent(), error != nullptr);
    }
  }
}

TEST(Codec, SurvivesEveryTruncationAndEveryChangedByte) {
  // The others end in the items that the checker passes in a short cut: a number, a flag, and texts
  // with a length in their first byte and in one of its own.
  for (const Data& whole :
       {archive(Array{Error::make("D", -300, {{"when", Date(2)}, {"where", Url::fileUrl("/a")}}),
                      Predicate::conjunction({Predicate::comparison("k", Set{Uuid{}, 0.1})}),
                      Dictionary{{fromHex("00"), Null{}}}})
            .value(),
        archive(Array{std::string(30, 'a'), "bc", 300, true}).value(),
        archive(Array{300, true, std::string(30, 'a'), "bc"}).value(),
        archive(Array{"bc", 300, true, std::string(30, 'a')}).value()}) {
    surviveEveryTruncationAndEveryChangedByte(whole);
  }
}

TEST(Codec, WriterAndReaderAgreeOnTheDepthLimit) {
  const std::pair<Value, std::size_t> innermost[] = {
      {Date(), 0}, {Array(), 1}, {Set(), 1}, {Dictionary(), 1}, {Error::make("D", 1), 2}};
  for (const auto& [value, ownLevels] : innermost) {
    const Value deepest = nested(value, kMaxDepth - ownLevels);
    const Data encoded = archive(deepest).value();
    EXPECT_TRUE(unarchive(encoded, everyKind()).isPresent());
    EXPECT_EQ(archiveFailure(nested(deepest, 1)), kTooDeep);
    EXPECT_EQ(unarchiveFailure(Data("\x81" + std::string(encoded.text()))), kTooDeep);
  }
}

// The rows of the value limit's test repeat, and so show the same for the count of values.
TEST(Codec, ACollectionThatRepeatsMeetsTheDepthLimitWhereItStands) {
  // Eleven levels, and bytes enough to be passed the second time without a second look.
  const Value block = nested(Array{std::string(200, 'x')}, 10);
  const Value deepest = Array{block, nested(block, kMaxDepth - 12)};
  const Data encoded = archive(deepest).value();
  EXPECT_EQ(unarchive(encoded, everyKind()), deepest);
  EXPECT_EQ(unarchiveFailure(Data("\x81" + std::string(encoded.text()))), kTooDeep);

  // A repeat inside a collection that itself repeats deeper down: the outer one's levels hold the
  // inner one's.
  const Value holder = Array{block};
  const Value deepestHolder = Array{block, holder, nested(holder, kMaxDepth - 13)};
  const Data held = archive(deepestHolder).value();
  EXPECT_EQ(unarchive(held, everyKind()), deepestHolder);
  EXPECT_EQ(unarchiveFailure(Data("\x81" + std::string(held.text()))), kTooDeep);
}

TEST(Codec, WriterAndReaderAgreeOnTheValueLimit) {
  // Each row is 4,000 values: itself, a date, an error with three fields, and the zeros.
  std::vector<Value> row(3991, 0);
  row.insert(row.end(), {Date(), Error::make("D", 1)});
  std::vector<Value> rows(kMaxValueCount / 4000 - 1, Array(row));
  rows.resize(rows.size() + 3999, 0);
  const Value fullest = Array(rows);

  const Data encoded = archive(fullest).value();
  EXPECT_TRUE(Encoded::open(encoded));
  EXPECT_EQ(archiveFailure(nested(fullest, 1)), kTooLarge);
  EXPECT_EQ(unarchiveFailure(Data("\x81" + std::string(encoded.text()))), kTooLarge);
}

// Put in its place one by one, each key would move all the others, and the test would time out.
TEST(Codec, ReadsManyKeysInTheWorstOrder) {
  constexpr int kCount = 200'000;
  std::vector<Value> descending;
  for (int number = 2 * kCount; number > 0; --number) {
    descending.emplace_back(number);
  }
  const Data array = archive(Array(std::move(descending))).value();
  const std::string members(array.text().substr(5));
  const auto decoded = [&members](std::string_view head) {
    return unarchive(Data(std::string(fromHex(head).text()) + members), everyKind());
  };

  const Value dictionary = decoded("ba00030d40");
  ASSERT_NE(dictionary.dictionary(), nullptr);
  EXPECT_EQ(dictionary.dictionary()->size(), kCount);
  EXPECT_EQ(dictionary.dictionary()->valueForKey(2), Value(1));
  const Value set = decoded("d901029a00061a80");
  ASSERT_NE(set.set(), nullptr);
  EXPECT_EQ(*set.set()->begin(), Value(1));
}

TEST(Codec, LimitsTheSize) {
  const Data tooLarge(std::vector<std::uint8_t>(kMaxEncodedSize + 1));
  EXPECT_EQ(unarchiveFailure(tooLarge), kTooLarge);
  EXPECT_EQ(archiveFailure(tooLarge.slice(0, kMaxEncodedSize - 4)), kTooLarge);
}

// Short texts take a road of their own, which copies them in words that may overlap.
TEST(Codec, WritesEveryLengthOfTextAndRefusesABadByteAnywhere) {
  for (std::size_t size = 0; size <= 40; ++size) {
    std::string plain(size, ' ');
    for (std::size_t at = 0; at < size; ++at) {
      plain[at] = static_cast<char>('a' + at % 26);
    }
    const std::string head = size < 24 ? std::string(1, static_cast<char>(0x60 + size))
                                       : std::string{'\x78', static_cast<char>(size)};
    EXPECT_EQ(archive(plain).value().text(), head + plain) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string wide = plain;
      wide.replace(at, 1, "\u00fc");  // one byte longer
      EXPECT_EQ(unarchive(archive(wide).value(), everyKind()), wide) << size << " " << at;
      std::string bad = plain;
      bad[at] = '\xff';
      EXPECT_EQ(archiveFailure(bad), kInvalidText) << size << " " << at;
    }
  }
  // Where the size limit is near, a bad text is still found as such.
  const Data nearlyAll(std::vector<std::uint8_t>(kMaxEncodedSize - 16));
  EXPECT_EQ(archiveFailure(Array{nearlyAll, "a bad text, \xff"}), kInvalidText);
  EXPECT_EQ(archiveFailure(Array{nearlyAll, "good text, too long"}), kTooLarge);
  EXPECT_TRUE(archive(Array{nearlyAll, "fits"}));
}

TEST(Codec, AppendsAllOrNothing) {
  std::vector<std::uint8_t> out{0xaa};
  EXPECT_FALSE(appendEncoded(out, Array{1, "\xff"}));
  EXPECT_FALSE(appendEncoded(out, Value()));
  EXPECT_TRUE(appendEncoded(out, Array{1, Value()}));
  EXPECT_EQ(hexText(out), "aa8201f6");
}

TEST(Encoded, ReachesPartsWithoutBuildingTheRest) {
  const Dictionary message{{7, "name"}, {"list", Array{Date(), Set{1}, "x"}}, {"name", "N"}};
  const Encoded root = Encoded::open(archive(message).value()).value();

  EXPECT_EQ(root.count(), 3U);
  EXPECT_EQ(root.entry("name").decode(classes<std::string>()), "N");
  EXPECT_EQ(root.entry("list").element(0).kind(), Value::Kind::kDate);
  EXPECT_EQ(root.entry("list").element(2).decode(classes<std::string>()), "x");
  EXPECT_FALSE(root.entry("list").element(3).isPresent());
  EXPECT_FALSE(root.element(0).isPresent());
  EXPECT_FALSE(root.entry("other").entry("deeper").decode(everyKind()).isPresent());
  EXPECT_EQ(root.decodeEntries(classes<std::string, Array, Date>()), (Dictionary{{"name", "N"}}));
}

TEST(Encoded, AnEntryDecodesAsInTheWholeDictionary) {
  const ClassList& allowed = classes<std::string>();
  // {"k": "x", 7: "k", "k": "y"}, {"k": "x", "k": [1]}, {"k": [1], "k": "x"}, and a list with "k"
  // in it.
  for (const std::string_view hex :
       {"a3616b617807616b616b6179", "a2616b6178616b8101", "a2616b8101616b6178", "81616b"}) {
    const Encoded root = Encoded::open(fromHex(hex)).value();
    const Dictionary whole = root.decodeEntries(allowed);
    for (const std::string_view key : {"k", "absent"}) {
      EXPECT_EQ(root.decodeEntry(key, allowed), whole[key]) << hex << " " << key;
    }
    // In one pass, also when a key is asked for twice.
    const auto [first, absent, again] = root.decodeEntries({"k", "absent", "k"}, allowed);
    EXPECT_EQ(first, whole["k"]) << hex;
    EXPECT_FALSE(absent.isPresent()) << hex;
    EXPECT_EQ(again, whole["k"]) << hex;
  }
}

TEST(Encoded, PassesOverItemsOfEveryFormOfHead) {
  std::vector<DictionaryEntry> manyEntries;
  for (int key = 0; key < 30; ++key) {
    manyEntries.push_back({key, Array{key, "x"}});
  }
  const Value items[] = {
      0,
      std::numeric_limits<std::uint64_t>::max(),
      -1000,
      std::numeric_limits<std::int64_t>::min(),
      1.1,
      100000.0,
      true,
      Null{},
      "a",
      std::string(23, 's'),
      std::string(24, 'm'),
      std::string(300, 'l'),
      "\u00fc and more than twenty-three bytes",
      Data(std::string(100, 'd')),
      Url::parse("http://www.example.com"),
      Uuid{{1, 2}},
      Set{2, 1},
      Date(1.5),
      Array(std::vector<Value>(25, Array{1, "y"})),
      Dictionary(std::move(manyEntries)),
      Error::make("domain", 3, {{"key", Array{Date(2), "z"}}}),
  };
  for (const Value& item : items) {
    const Encoded root = Encoded::open(archive(Array{item, "end"}).value()).value();
    EXPECT_EQ(root.element(1).decode(classes<std::string>()), "end") << item.description();
    const Encoded entries =
        Encoded::open(archive(Dictionary{{"a", item}, {"b", "end"}}).value()).value();
    EXPECT_EQ(entries.entry("b").decode(classes<std::string>()), "end") << item.description();
    // Two levels down, as in a frame, the largest item is passed in one step.
    const Encoded frame =
        Encoded::open(archive(Array{1, 2, Dictionary{{"a", item}, {"b", "end"}}}).value()).value();
    EXPECT_EQ(frame.element(2).entry("b").decode(classes<std::string>()), "end")
        << item.description();
  }
}

TEST(Encoded, SharesItsBufferOnlyWithABlobThatFillsMostOfIt) {
  const Data encoded =
      archive(Array{Data(std::string(100, 's')), Data(std::string(1000, 'l'))}).value();
  const Encoded root = Encoded::open(encoded).value();
  const auto isShared = [&](std::size_t index) {
    const Value blob = root.element(index).decode(classes<Data>());
    return blob.data()->text().data() == &encoded.text()[encoded.text().find(blob.data()->text())];
  };
  EXPECT_FALSE(isShared(0));
  EXPECT_TRUE(isShared(1));
}

TEST(Encoded, CopiesABlobShorterThanTheLeastSharedSizeThoughItFillsTheData) {
  for (const std::size_t size : {kLeastSharedBlobSize - 1, kLeastSharedBlobSize}) {
    const Data encoded = archive(Data(std::string(size, 'b'))).value();
    const Value blob = Encoded::open(encoded).value().decode(classes<Data>());
    const bool isShared = blob.data()->text().data() == &encoded.text()[encoded.size() - size];
    EXPECT_EQ(isShared, size >= kLeastSharedBlobSize) << size;
  }
}

}  // namespace
}  // namespace orvane

/*
 * Tests how objects are packed into messages and read back. An object is stored as an archive
 * under one key and its length under another; readers for objects, dictionaries and errors return
 * an empty value when something is wrong and mostly explain it in the log.
 */
#include "catalogue/channel/envelope.h"

#include <gtest/gtest.h>

#include <limits>

#include "catalogue/channel/command.h"
#include "tests/catalogue/fixture.h"

namespace orvane {
namespace {

using test::blob;

// Builds the smallest message that the reader accepts, so a test can choose the length and the
// data independently.
Value readObject(const Value& length, const Value& data) {
  return getObjectFromMessage(Dictionary{{"listLength", length}, {"list", data}}, "listLength",
                              "list", propertyListClasses());
}

TEST(Envelope, AnObjectTravelsAsABlobAndItsLength) {
  Dictionary message;
  EXPECT_FALSE(addObjectToMessage({}, &message, "listLength", "list"));
  EXPECT_FALSE(addObjectToMessage("\xff", &message, "listLength", "list"));
  EXPECT_FALSE(addObjectToMessage(1, nullptr, "listLength", "list"));
  EXPECT_FALSE(addObjectToMessage(1, &message, nullptr, "list"));
  // None of the four refusals may leave one of the two keys behind.
  EXPECT_TRUE(message.empty());

  ASSERT_TRUE(addObjectToMessage(Array{1, "two"}, &message, "listLength", "list"));
  // The length is stored as a real number, though it counts the bytes of the archive.
  EXPECT_EQ(message["listLength"].kind(), Value::Kind::kReal);
  EXPECT_EQ(message["listLength"], message["list"].data()->size());
  EXPECT_EQ(readObject(message["listLength"], message["list"]), Value(Array{1, "two"}));
}

TEST(Envelope, TheLengthOnlySaysWhetherThereIsAnObject) {
  const test::LogCapture log;
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // A length of 1.0 yields the full object, although its archive is longer than one byte: the
  // number is not used as a size.
  for (const Value& length : Array{1.0, 1e300, kInfinity}) {
    EXPECT_EQ(readObject(length, blob("object")), "object");
  }
  // 0.5 counts as no object, as do negative numbers, NaN and text. That is an ordinary absence, so
  // nothing is logged, even with a readable archive present.
  for (const Value& length :
       Array{Value(), 0.0, 0.5, -7.0, -kInfinity, std::numeric_limits<double>::quiet_NaN(), "7"}) {
    EXPECT_EQ(readObject(length, blob("object")), Value());
  }
  EXPECT_TRUE(log.records().empty());
}

TEST(Envelope, WhatCannotBeReadIsNoneAndIsLogged) {
  const auto object = [](const Value& data) { return readObject(1.0, data); };
  // The declared return type gives the three lambdas one signature, and having no captures lets
  // them convert to the function pointer in the table.
  const auto dictionary = [](const Value& data) -> Value {
    return getLoadDictionaryFromMessage(Dictionary{{"info", data}}, "info");
  };
  const auto error = [](const Value& data) -> Value {
    return createErrorFromMessage(Dictionary{{"Error", data}});
  };
  const Data damaged("\x83\x01");
  const struct {
    Value (*read)(const Value&);
    Value data;
    const char* record;
  } cases[] = {
      {object, "text", "Failed to get key: list due to not beinng present"},
      {object, damaged, "getObjectFromMessage: could not decode object for key: list error: "},
      {dictionary, {}, "load rawData is null skipping: info"},
      {dictionary, damaged, "load object is null skipping: info"},
      {dictionary, blob(Dictionary{{"key", Error::make("Domain", 1)}}),
       "load object is null skipping: info"},
      {dictionary, blob(Array()), "load object is not a Dictionary: info"},
      {error, 7, "createErrorFromMessage: data is nil "},
      {error, damaged, "createErrorFromMessage: unarchiver cannot be created: "},
      {error, blob("text"), "createErrorFromMessage: created object was not an error"},
  };
  for (const auto& [read, data, record] : cases) {
    // A fresh capture for each case keeps a record from an earlier one, such as the repeated "load
    // object is null", from satisfying the check.
    const test::LogCapture log;
    EXPECT_EQ(read(data), Value()) << record;
    EXPECT_TRUE(log.contains(record));
  }
}

TEST(Envelope, AQuietReaderLogsOnlyAMissingArchive) {
  const test::LogCapture log;
  // The length of 1.0 matters: with zero, both reads would end quietly before looking at the data.
  const Dictionary message{{"length", 1.0}, {"damaged", Data("\x83\x01")}};
  for (const char* key : {"damaged", "missing"}) {
    EXPECT_EQ(getObjectFromMessageLogIfDesired(message, "length", key, propertyListClasses(),
                                               /*shouldLog=*/false),
              Value());
  }
  // Two reads fail but one record is left: the flag silences the decoding error, not the missing
  // key.
  EXPECT_EQ(log.records().size(), 1);
  EXPECT_TRUE(log.contains("Failed to get key: missing"));
}

TEST(Envelope, CommandsHaveNames) {
  EXPECT_EQ(stringForZVVyxCommand(ZVVyxCommand{46}), "ZV_SET_PREFERENCES");
  // A number without a name is printed after the name of the type.
  EXPECT_EQ(stringForZVVyxCommand(ZVVyxCommand{47}), "ZVVyxCommand47");
}

}  // namespace
}  // namespace orvane

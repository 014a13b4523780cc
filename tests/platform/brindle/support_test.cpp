#include "platform/brindle/support.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(Brindle, OnlyStringsThatArePresentAreEqual) {
  EXPECT_TRUE(Brindle::stringIsEqual("name", "name"));
  EXPECT_TRUE(Brindle::stringIsEqual("", ""));
  EXPECT_FALSE(Brindle::stringIsEqual("name", "Name"));
  EXPECT_FALSE(Brindle::stringIsEqual(std::nullopt, ""));
  EXPECT_FALSE(Brindle::stringIsEqual("", std::nullopt));
  EXPECT_FALSE(Brindle::stringIsEqual(std::nullopt, std::nullopt));
}

TEST(Brindle, SafeAccessorsPassOverWhatIsAbsentOrOfAnotherKind) {
  Dictionary dictionary{{"text", "7"}, {"number", -7}};
  setSafeObject(dictionary, Value(), "text");
  setSafeObject(dictionary, 1, Value());
  EXPECT_EQ(safeSummary(dictionary), R"({"number": -7, "text": "7"})");

  EXPECT_EQ(safeStringForKey(dictionary, "number"), std::nullopt);
  EXPECT_EQ(safeIntegerForKey(dictionary, "number"), -7);
  EXPECT_EQ(safeIntegerForKey(dictionary, "text"), 0);
  EXPECT_EQ(safeObjectForKey<Error>(dictionary, "text"), nullptr);
}

}  // namespace
}  // namespace orvane

/*
 * Checks how objects are decoded from archives and described: the field checks of Coder, class
 * lists with subclasses, errors and predicates. DictionaryDecoder feeds chosen values straight to
 * the field checks, while `test::roundTrip` archives and decodes a whole object. Shape and Circle
 * are a minimal class pair; Circle also serves as the object that an error or a predicate may not
 * contain.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "orvane/platform/object/error.h"
#include "orvane/platform/object/predicate.h"
#include "platform/brindle/support.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

/// Decodes from a dictionary, leaving every check to the fields.
class DictionaryDecoder final : public Coder {
 public:
  explicit DictionaryDecoder(Dictionary fields) : Coder(true), fields_(std::move(fields)) {}

  std::vector<std::string> failedKeys;

 private:
  // The allowed classes are ignored on purpose of the test: a value of the wrong kind gets through
  // to `field`, which then has to refuse it. A key that is not in the dictionary gives an absent
  // value.
  Value decode(std::string_view key, const ClassList& /*allowed*/) override { return fields_[key]; }
  void fail(std::string_view key) override { failedKeys.emplace_back(key); }

  Dictionary fields_;
};

TEST(Coder, RefusesWhatIsAllowedButDoesNotFitTheMember) {
  for (const bool failsOnRefusal : {false, true}) {
    DictionaryDecoder coder(
        {{"wide", INT64_MAX}, {"text", "no dictionary"}, {"nested", Array{"a", Array{"b"}}}});
    if (failsOnRefusal) {
      coder.failOnRefusal();
    }
    // The members start out filled, so that a refusal which left the old value in place would
    // show.
    std::int32_t number = 1;
    std::optional<Dictionary> dictionary = Dictionary();
    std::optional<Array> array = Array();
    std::optional<std::vector<std::string>> texts = std::vector<std::string>();
    coder.field("wide", number);
    coder.field("text", dictionary, propertyListClasses());
    coder.field("missing", array, propertyListClasses());
    coder.field("nested", texts);

    // INT64_MAX does not fit 32 bits. The member becomes 0, not the -1 that cutting off the upper
    // half would give.
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(dictionary || array || texts);
    // "missing" is cleared like the others but is no failure, since nothing was there to refuse.
    // "nested" is refused whole because of its second element, though the first is a string.
    // Without `failOnRefusal` no key is reported.
    const std::vector<std::string> refused{"wide", "text", "nested"};
    EXPECT_EQ(coder.failedKeys, failsOnRefusal ? refused : std::vector<std::string>());
  }
}

struct Shape : Record<Shape> {
  static const ClassList& subclasses();
  void code(Coder& /*coder*/) override {}
};
struct Circle final : Record<Circle, Shape> {};
// Defined after Circle, because the list needs the complete class.
const ClassList& Shape::subclasses() { return classes<Circle>(); }

TEST(ClassList, AdmitsSubclassesButNotBases) {
  EXPECT_EQ(classes<Shape>().find("Circle"), &Circle::staticClass());
  EXPECT_EQ(classes<Circle>().find("Shape"), nullptr);
  // The class name comes from the object itself, not from the Ref<Shape> that holds it.
  EXPECT_EQ(Value(Ref<Shape>(std::make_shared<Circle>())).className(), "Circle");
}

TEST(Error, KeepsItsChainInAnArchiveAndLosesOnlyForeignEntries) {
  const auto error =
      test::roundTrip(Error::make("Outer", -7,
                                  {{Error::kUnderlyingErrorKey, Error::fromErrno(ENOENT, "open")},
                                   {"foreign", std::make_shared<Circle>()},
                                   {"urls", Set{Url::fileUrl("/a")}}}));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->description(),
            R"(Outer error -7 {"UnderlyingError": PosixErrorDomain error 2 )"
            R"({"LocalizedDescription": "open: No such file or directory"}, "urls": (file:///a)})");
}

TEST(Error, IsSummarisedOnOneLine) {
  const auto inner = Error::make("Inner", 2, {{Error::kDebugDescriptionKey, "two\nlines"}});
  const auto outer = Error::make("Outer", 1, {{Error::kUnderlyingErrorKey, inner}});
  // The summary gives domain and code alone, from the outermost error inwards. The description
  // adds the texts, with the line break escaped to stay on one line.
  EXPECT_EQ(checkedSummary(outer), "[Outer:1] <- [Inner:2]");
  EXPECT_EQ(checkedDescription(outer), R"([Outer:1] Outer error 1 <- [Inner:2] two\nlines)");
  EXPECT_EQ(checkedSummary(nullptr), "(null)");
}

TEST(Predicate, HoldsWhenAllTermsDoAlsoAfterArchiving) {
  const auto predicate = test::roundTrip(Predicate::conjunction(
      {Predicate::comparison("Language", "en"), nullptr, Predicate::comparison("Revision", 13)}));
  ASSERT_TRUE(predicate);
  EXPECT_EQ(predicate->description(), R"(Language == "en" AND Revision == 13)");
  // Numbers compare by value, so 13.0 meets 13, but the text "13" does not. Keys without a term
  // are ignored, a missing key fails its term, and a conjunction of nothing holds.
  EXPECT_TRUE(predicate->evaluate({{"Language", "en"}, {"Revision", 13.0}, {"Other", 1}}));
  EXPECT_FALSE(predicate->evaluate({{"Language", "en"}, {"Revision", "13"}}));
  EXPECT_FALSE(predicate->evaluate({{"Language", "en"}}));
  EXPECT_TRUE(Predicate::conjunction({})->evaluate({}));
}

TEST(Predicate, IsNotDecodedInPart) {
  // The Circle cannot be decoded, and the result is no predicate at all, not one that compares
  // with an absent value.
  EXPECT_FALSE(test::roundTrip(Predicate::comparison("key", std::make_shared<Circle>())));
}

}  // namespace
}  // namespace orvane

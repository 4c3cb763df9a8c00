/*
 * Holds TypingSlips to a table of word pairs, counting each pair in both directions with a limit
 * of 2 and expecting 3 for pairs further apart than that.
 */
#include "check/look_alike_keys.h"

#include <gtest/gtest.h>

namespace kestrine {
namespace {

struct TSlipCase {
  const char* Name;
  const char* From;
  const char* To;
  int Slips;  // 3 stands for "more than two"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TSlipCase.
void PrintTo(const TSlipCase& c, std::ostream* out) {
  *out << c.Name;
}

class TypingSlipsTest : public ::testing::TestWithParam<TSlipCase> {};

TEST_P(TypingSlipsTest, CountsUpToTheLimit) {
  EXPECT_EQ(TypingSlips(GetParam().From, GetParam().To, 2), GetParam().Slips);
  // Turned round, a letter left out becomes one too many; the count must not change.
  EXPECT_EQ(TypingSlips(GetParam().To, GetParam().From, 2), GetParam().Slips);
}

// Two neighbours swapped are one slip, not two wrong letters: "target" to "atrgte" swaps "ta" and
// "et", which gives 2. The names become part of the test names, so they must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(Rows, TypingSlipsTest,
                         ::testing::Values(TSlipCase{"Same", "target", "target", 0},
                                           TSlipCase{"OneLeftOut", "target", "taget", 1},
                                           TSlipCase{"OneTooMany", "target", "targett", 1},
                                           TSlipCase{"OneWrong", "target", "tarxet", 1},
                                           TSlipCase{"NeighboursSwapped", "target", "tagret", 1},
                                           TSlipCase{"SwappedAtTheEnds", "target", "atrgte", 2},
                                           TSlipCase{"TwoLeftOut", "target", "targ", 2},
                                           TSlipCase{"ThreeLeftOut", "target", "tar", 3},
                                           TSlipCase{"ThreeWrongAtTheEnd", "target", "tarxyz", 3},
                                           TSlipCase{"EmptyAgainstShort", "", "ab", 2},
                                           TSlipCase{"EmptyAgainstLonger", "", "abc", 3},
                                           TSlipCase{"AllSwapped", "abcdef", "badcfe", 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kestrine

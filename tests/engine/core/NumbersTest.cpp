/*
 * Runs two decimal readers over one table of short texts and compares each result with the
 * expected number or refusal. Each row of the table becomes a test of its own that loops over both
 * readers, so a new row is checked against both.
 */
#include "engine/core/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

struct Case {
    std::string text;
    std::optional<double> value;  // nullopt: refused
};

class ParseDecimal : public ::testing::TestWithParam<Case> {};

// Both readings agree on every case: the one a standard library lacks is the other's stand-in.
TEST_P(ParseDecimal, ReadsTheWholeTextOrNothingTheSameWithEitherReader) {
    const Case& c = GetParam();
    for (auto read : {&engine::parseDecimal, &engine::detail::parseDecimalWithStrtod}) {
        const auto got = read(c.text);
        // Leaves the test on a mismatch, so got is dereferenced below only when it holds a value.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << "\"" << c.text << "\"";
        if (c.value && std::isfinite(*c.value)) EXPECT_DOUBLE_EQ(*got, *c.value) << c.text;
        // Infinity gets plain equality, because a comparison within 4 ULPs would also accept the
        // largest finite double.
        if (c.value && std::isinf(*c.value)) EXPECT_EQ(*got, *c.value) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDecimal,
    ::testing::Values(Case{"3", 3.0}, Case{"-2.5", -2.5}, Case{".5", 0.5}, Case{"1e3", 1000.0},
                      Case{"0.0001", 0.0001}, Case{"inf", INFINITY}, Case{"", std::nullopt},
                      Case{"-", std::nullopt}, Case{" 3", std::nullopt}, Case{"3 ", std::nullopt},
                      Case{"+3", std::nullopt}, Case{"0x10", std::nullopt}, Case{"1e", std::nullopt},
                      Case{"1,5", std::nullopt}, Case{"abc", std::nullopt}, Case{"--1", std::nullopt}));

}  // namespace

// The test suite's own printers and names: what a failure message shows for the engine's values
// and the game's enumerations, and that every case of every parameterised suite in this binary
// has a readable name and a printed value that is not a dump of its bytes (a dump holds padding
// and addresses, so it changes between runs and with it the name the test runner lists).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/support/Printers.h"

namespace {

struct Printed {
    std::string text;
    const char* expected;
};

TEST(TestPrinters, ShowValuesAndEnumeratorsAsTheCodeWritesThem) {
    using ::testing::PrintToString;
    const Printed cases[] = {
        {PrintToString(engine::Vector3{1.0f, 0.2f, -3.0f}), "(1, 0.2, -3)"},
        {PrintToString(engine::Vector3{1.0f + 1e-7f * 2.0f, 0.0f, 0.0f}), "(1.0000002, 0, 0)"},
        {PrintToString(engine::Vector2{0.5f, 2.0f}), "(0.5, 2)"},
        {PrintToString(engine::Vector2Int{-1, 4}), "(-1, 4)"},
        {PrintToString(engine::Quaternion{}), "(x 0, y 0, z 0, w 1)"},
        {PrintToString(engine::Color{1.0f, 0.5f, 0.0f}), "RGBA(1, 0.5, 0, 1)"},
        {PrintToString(HitStyle::Slash), "Slash"},
        {PrintToString(static_cast<HitStyle>(7)), "HitStyle(7)"},
        {PrintToString(EnemyType::Titan), "Titan"},
        {PrintToString(static_cast<EnemyType>(42)), "EnemyType(42)"},
        {PrintToString(engine::Ease::InOutBounce), "InOutBounce"},
        {PrintToString(static_cast<engine::LoopType>(65)), "LoopType(65)"}, // a number, not the letter A
        {PrintToString(Velto::Mob::Internal::Ads::AdPosition::Top), "Top"},
    };
    for (const Printed& c : cases) EXPECT_EQ(c.text, c.expected);
}

bool IsIdentifier(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
}

TEST(TestNames, EveryParameterisedCaseHasAReadableNameAndPrintedValue) {
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    int parameterised = 0;
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            if (test.value_param() == nullptr) continue;
            ++parameterised;
            const std::string full = std::string(suite.name()) + "." + test.name();
            const std::string name = test.name();
            const std::string caseName = name.substr(name.rfind('/') + 1);
            EXPECT_TRUE(IsIdentifier(caseName)) << full;
            EXPECT_FALSE(std::all_of(caseName.begin(), caseName.end(), [](unsigned char ch) { return std::isdigit(ch); }))
                << full << ": named by its index only";
            EXPECT_EQ(std::string(test.value_param()).find("byte object"), std::string::npos)
                << full << " prints " << test.value_param();
        }
    }
    EXPECT_GT(parameterised, 0) << "the suite's parameterised tests are linked into this binary";
}

} // namespace

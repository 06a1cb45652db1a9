/*
 * Checks the JSON parsing wrapper: valid text keeps its member order, bad text gives an empty
 * result with a readable message, and nesting beyond MAX_JSON_DEPTH is refused. The depth test
 * builds its input with a small helper that repeats opening and closing text.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

TEST(Json, KeepsMemberOrderAndReportsParseErrorsWithoutThrowing) {
    // "zeta" stands before "alpha" on purpose: an object that sorted its keys would dump them the
    // other way round.
    const std::string text = R"({"zeta":1,"alpha":[true,null],"mid":"金币"})";
    std::optional<engine::Json> parsed = engine::ParseJson(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->dump(), text);

    for (const char* bad : {"", "{\"a\":", "{\"a\" 1}", "[1,]", "{} trailing"}) {
        std::string error;
        EXPECT_FALSE(engine::ParseJson(bad, &error)) << bad;
        EXPECT_NE(error.find("line"), std::string::npos) << error;
        EXPECT_NE(error.front(), '[') << "internal id left in: " << error;
    }
}

namespace {

// Nested(2, "[", "]") gives "[[]]". Objects need an inner value, because {"a":} is not valid JSON.
std::string Nested(std::size_t depth, const std::string& open, const std::string& close, const std::string& inner = "") {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

} // namespace

// A document deep enough to overflow the stack inside the library is refused before it is parsed.
TEST(Json, NestingIsBoundedAndBracketsInsideTextDoNotCount) {
    const std::size_t limit = engine::MAX_JSON_DEPTH;
    EXPECT_TRUE(engine::ParseJson(Nested(limit, "[", "]")));
    EXPECT_TRUE(engine::ParseJson(Nested(limit, "{\"a\":", "}", "1")));
    // The escaped quote after the brackets must not end the string early for the depth count.
    EXPECT_TRUE(engine::ParseJson("[\"" + std::string(100000, '[') + "\\\"\"]")) << "brackets in a string";

    struct Deep {
        const char* name;
        std::string text;
    };
    // The second case mixes kinds: one array around limit objects makes limit + 1 levels.
    for (const Deep& c : {Deep{"OneTooDeep", Nested(limit + 1, "[", "]")},
                          Deep{"ObjectsOneTooDeep", "[" + Nested(limit, "{\"a\":", "}", "1") + "]"},
                          Deep{"HundredThousandArraysThenAMember",
                               "{\"a\":" + Nested(100000, "[", "]") + ",\"b\":1}"}}) {
        std::string error;
        EXPECT_FALSE(engine::ParseJson(c.text, &error)) << c.name;
        EXPECT_NE(error.find("nested"), std::string::npos) << c.name << ": " << error;
    }
}

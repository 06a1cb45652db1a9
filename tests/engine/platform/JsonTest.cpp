#include "engine/platform/Json.h"

#include <gtest/gtest.h>

TEST(Json, KeepsMemberOrderAndReportsParseErrorsWithoutThrowing) {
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

#include "storage/Obfuscator.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
    std::string text;
    std::string base64;
};

} // namespace

TEST(Obfuscator, EncodesAndDecodesStandardBase64) {
    // The RFC 4648 vectors cover every padding case; the last is UTF-8 text.
    const Pair pairs[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"金币", "6YeR5biB"}};
    for (const Pair& pair : pairs) {
        EXPECT_EQ(Obfuscator::Encode(pair.text), pair.base64);
        EXPECT_EQ(Obfuscator::Decode(pair.base64), pair.text) << pair.base64;
    }
    EXPECT_EQ(Obfuscator::Encode("\xfb\xff"), "+/8=") << "standard alphabet, not the URL-safe one";
}

TEST(Obfuscator, LongTextsSurviveTheRoundTrip) {
    // Longer than one slice of the encoder and of the decoder, and not a whole number of groups.
    std::string text;
    for (int i = 0; i < 3 * 64 * 1024 * 2 + 5; ++i) text.push_back(static_cast<char>(i * 7 + i / 256));
    std::string base64 = Obfuscator::Encode(text);
    EXPECT_EQ(base64.size(), (text.size() + 2) / 3 * 4);
    EXPECT_EQ(Obfuscator::Decode(base64), text);
}

TEST(Obfuscator, RejectsAnythingThatIsNotStrictBase64) {
    for (const char* bad : {"Zg=",       // length not a multiple of four
                            "Zm9",       // missing padding
                            "Zm9v\n",    // line break
                            "Zm 9v",     // space
                            "Zm9-",      // URL-safe alphabet
                            "Zm9_",      //
                            "Z===",      // too much padding
                            "====",      //
                            "=Zg=",      // padding in front
                            "Zg==Zm9v",  // padding in the middle
                            "Zh==",      // padding bits not zero
                            "Zm9="}) {
        EXPECT_FALSE(Obfuscator::Decode(bad)) << bad;
    }
    EXPECT_FALSE(Obfuscator::Decode(std::string_view("Zm9v\0AAA", 8))) << "NUL inside";
}

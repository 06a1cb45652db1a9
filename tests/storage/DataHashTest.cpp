/*
 * Checks the digest's exact text for two known inputs, one empty, and that CreateCheck gives the
 * same result.
 */
#include "storage/DataHash.h"

#include <gtest/gtest.h>

TEST(DataHash, IsLowercaseHexSha256OfTheUtf8Bytes) {
    EXPECT_EQ(DataHash::CreateSHA256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(DataHash::CreateSHA256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(DataHash::CreateCheck("abc"), DataHash::CreateSHA256("abc"));
}

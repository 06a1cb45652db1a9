// Loadable data assets by name: built once on the first load and shared, answered by type.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Resources.h"

namespace {

struct Numbers : engine::DataAsset {
    int value = 0;
};
// Has no members; it exists to be the wrong type when a Numbers asset is loaded.
struct Words : engine::DataAsset {};

class ResourcesTest : public ::testing::Test {
protected:
    // The registered builder captures this fixture, and the registry outlives it, so the name must
    // be removed before the counter it refers to is gone.
    ~ResourcesTest() override { engine::Resources::Unregister(NAME); }
    static constexpr const char* NAME = "ResourcesTestAsset";
    // Counts runs of the builder, which tells a shared asset from one built again.
    int builds = 0;
    void RegisterNumbers(int value) {
        engine::Resources::Register(NAME, [this, value] {
            ++builds;
            auto asset = std::make_unique<Numbers>();
            asset->value = value;
            return asset;
        });
    }
};

TEST_F(ResourcesTest, AnAssetIsBuiltOnItsFirstLoadAndSharedAfter) {
    RegisterNumbers(7);
    EXPECT_EQ(builds, 0) << "registering builds nothing";
    const Numbers* first = engine::Resources::Load<Numbers>(NAME);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 7);
    // The same pointer and a count of one together show that the second load reused the first
    // object.
    EXPECT_EQ(engine::Resources::Load<Numbers>(NAME), first);
    EXPECT_EQ(builds, 1);
}

TEST_F(ResourcesTest, AnUnknownNameOrAnotherTypeLoadsNothing) {
    EXPECT_EQ(engine::Resources::Load<Numbers>(NAME), nullptr);
    RegisterNumbers(1);
    // A load under the wrong type gives null but must not spoil the entry: the correct type still
    // loads right after.
    EXPECT_EQ(engine::Resources::Load<Words>(NAME), nullptr);
    EXPECT_NE(engine::Resources::Load<Numbers>(NAME), nullptr);
    engine::Resources::Unregister(NAME);
    EXPECT_FALSE(engine::Resources::Has(NAME));
    EXPECT_EQ(engine::Resources::Load<Numbers>(NAME), nullptr);
}

TEST_F(ResourcesTest, RegisteringANameAgainReplacesTheBuiltAsset) {
    RegisterNumbers(1);
    // This load matters: it makes sure a built asset exists, so the new registration has something
    // to replace.
    ASSERT_EQ(engine::Resources::Load<Numbers>(NAME)->value, 1);
    RegisterNumbers(2);
    ASSERT_NE(engine::Resources::Load<Numbers>(NAME), nullptr);
    EXPECT_EQ(engine::Resources::Load<Numbers>(NAME)->value, 2);
}

} // namespace

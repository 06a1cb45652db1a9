/*
 * Checks what textures promise to the code that draws them: a refused picture changes nothing,
 * revision numbers are not reused, and materials pass their texture on when copied. The last test
 * reads the pixels of the game's own surface pictures and measures whether they repeat without a
 * visible edge.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/SurfaceTextures.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Shader.h"

using namespace engine;

namespace {

// Flat filler, with 200 in all four channels; these tests care about its size, not its look.
std::vector<std::uint8_t> Pixels(int width, int height) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
}

TEST(TextureTest, BadPicturesAreRefusedAndTheOldOneKept) {
    Texture texture("ripples");
    ASSERT_TRUE(texture.SetPixels(2, 3, Pixels(2, 3)));
    const std::uint32_t revision = texture.Revision();
    // Opened after the valid picture was set, so the three entries counted below belong to the
    // three refusals.
    ScopedLogCapture log;
    EXPECT_FALSE(texture.SetPixels(0, 3, {}));
    // The byte count fits the size here, so the width of 5000 is the only ground for refusing it.
    EXPECT_FALSE(texture.SetPixels(5000, 1, Pixels(5000, 1)));
    EXPECT_FALSE(texture.SetPixels(2, 2, Pixels(2, 3))); // bytes for another size
    EXPECT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 3);
    EXPECT_EQ(texture.Revision(), revision);
}

// A backend caches uploads by address and revision: a new mesh or picture made where a freed
// one lived must never look like the old one.
TEST(TextureTest, RevisionsNeverRepeatAcrossMeshesAndTextures) {
    std::uint32_t seen[4];
    // Mesh and texture are freed at the end of each round, so the second pair may land on the same
    // addresses. The comparison below also pairs meshes with textures, so the two kinds must not
    // share a number either.
    for (int round = 0; round < 2; ++round) {
        auto mesh = std::make_unique<Mesh>(MeshBuilder::Box(Vector3::One()));
        auto texture = std::make_unique<Texture>();
        texture->SetPixels(1, 1, Pixels(1, 1));
        seen[round * 2] = mesh->Revision();
        seen[round * 2 + 1] = texture->Revision();
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(seen[i], seen[j]);
}

TEST(TextureTest, MaterialsCarryTheirPictureIntoCopies) {
    Texture ripples;
    Material water("Water");
    const int id = Shader::PropertyToID(Material::MAIN_TEXTURE);
    EXPECT_EQ(water.GetTexture(id), nullptr);
    // Set by name and read back by id: both must lead to the same slot. The copy is expected to
    // hold the same texture pointer, not a duplicate picture.
    water.SetTexture(Material::MAIN_TEXTURE, &ripples);
    water.SetTextureOffset(id, {0.25f, 0.0f});
    const Material copy = water;
    EXPECT_EQ(copy.GetTexture(id), &ripples);
    EXPECT_EQ(copy.GetTextureOffset(id), Vector2(0.25f, 0.0f));
}

// The surfaces repeat their pictures edge to edge: the last column and row must run on into the
// first as smoothly as neighbours inside the picture do.
TEST(TextureTest, SurfacePicturesTileWithoutASeam) {
    for (const Texture* texture :
         {&content::WaterRippleTexture(), &content::FireWaterTexture(), &content::GroundTileTexture()}) {
        ASSERT_EQ(texture->Width(), 64);
        const auto& p = texture->Pixels();
        // Reads the first channel only, taking it as the brightness.
        auto grey = [&](int x, int y) { return static_cast<int>(p[(static_cast<std::size_t>(y) * 64 + x) * 4]); };
        int inside = 0, across = 0, lightest = 0, darkest = 255;
        for (int i = 0; i < 64; ++i) {
            // Steps between the two middle columns and rows are the yardstick for a normal change;
            // the line below measures the same across the wrap from 63 to 0.
            inside = std::max({inside, std::abs(grey(31, i) - grey(32, i)), std::abs(grey(i, 31) - grey(i, 32))});
            across = std::max({across, std::abs(grey(63, i) - grey(0, i)), std::abs(grey(i, 63) - grey(i, 0))});
            for (int j = 0; j < 64; ++j) lightest = std::max(lightest, grey(i, j)), darkest = std::min(darkest, grey(i, j));
        }
        // With a largest inner step of 10, a wrap step of up to 34 still passes.
        EXPECT_LE(across, inside + 24) << texture->name;
        // A flat picture would have no seam at all, so some contrast is required for the check
        // above to mean anything.
        EXPECT_GT(lightest - darkest, 20) << texture->name << " shows a pattern";
    }
}

} // namespace

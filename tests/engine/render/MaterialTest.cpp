/*
 * Checks how material properties are stored and looked up, and when a renderer stops sharing its
 * material. Property names map to integer ids, and a value set through one can be read through the
 * other. Copying a material gives separate values. A renderer draws with the shared material it
 * was given until GetMaterial() is first called; from then on it draws with a copy of its own,
 * whose address stays the same even when another shared material is set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

TEST(ShaderTest, PropertyIdsAreStableAndDistinct) {
    const int color = Shader::PropertyToID("_Color");
    const int ids[] = {Shader::PropertyToID("_Color01"), Shader::PropertyToID("_Color02"), Shader::PropertyToID("_Color03"),
                       Shader::PropertyToID("_MainTex")};
    EXPECT_GT(color, 0);
    // The name is put together at run time, so the id must depend on the text and not on a
    // literal's address.
    EXPECT_EQ(Shader::PropertyToID(std::string("_Col") + "or"), color);
    for (int id : ids) EXPECT_NE(id, color);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(Shader::PropertyName(ids[2]), "_Color03");
    // Ids start above zero; zero and ids never handed out give an empty name instead of a read out
    // of range.
    EXPECT_EQ(Shader::PropertyName(0), "");
    EXPECT_EQ(Shader::PropertyName(1 << 30), "");
}

TEST(MaterialTest, PropertiesByNameOrIdAndDefaultsWhenAbsent) {
    Material material("Toon", "body");
    const int id = Shader::PropertyToID("_Color01");
    material.SetColor("_Color01", Color::Red());
    EXPECT_EQ(material.GetColor(id), Color::Red());
    EXPECT_TRUE(material.HasProperty(id));
    material.SetColor(id, Color::Blue()); // overwrites, does not add a second entry
    EXPECT_EQ(material.ColorProperties().size(), 1u);
    EXPECT_EQ(material.GetColor("_Color01"), Color::Blue());

    material.SetFloat("_Glossiness", 0.25f);
    material.SetTextureOffset("_MainTex", {0.5f, 0.25f});
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
    // Setting only the offset must leave the scale at one; a zero scale would collapse the texture
    // to a single point.
    EXPECT_EQ(material.GetTextureScale(Shader::PropertyToID("_MainTex")), Vector2::One());

    EXPECT_FALSE(material.HasProperty("_Color02"));
    // An absent colour reads as transparent black, so callers that need to tell it from a stored
    // one must ask HasProperty().
    EXPECT_EQ(material.GetColor("_Color02"), Color::Clear());
    EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(material.GetTextureOffset("_Other"), Vector2::Zero());
}

TEST(MaterialTest, CopyIsAnIndependentVariant) {
    Material base("Toon", "enemy");
    base.SetColor("_Color01", Color::White());
    Material variant = base;
    variant.SetColor("_Color01", Color::Red());
    EXPECT_EQ(base.GetColor("_Color01"), Color::White());
    EXPECT_EQ(variant.GetColor("_Color01"), Color::Red());
    EXPECT_EQ(variant.shaderName, "Toon");
}

class RendererMaterialTest : public ::testing::Test {
protected:
    MeshRenderer* NewRenderer(Material* shared) {
        return GameObject::Create("model")->AddComponent<MeshRenderer>(MeshLibrary::Box(Vector3::One()), shared);
    }
    Runtime runtime;
    Material shared{"Toon", "hero"};
};

TEST_F(RendererMaterialTest, OwnMaterialIsACopyMadeOnFirstUse) {
    shared.SetColor("_Color", Color::White());
    MeshRenderer* a = NewRenderer(&shared);
    MeshRenderer* b = NewRenderer(&shared);

    // This first call makes the copy and puts it in the renderer's slot, which is why
    // SharedMaterial() returns it below.
    Material* own = a->GetMaterial();
    ASSERT_NE(own, &shared);
    own->SetColor("_Color", Color::Gray());
    EXPECT_EQ(shared.GetColor("_Color"), Color::White()) << "the shared material is untouched";
    EXPECT_EQ(a->GetMaterial(), own) << "later calls give the same copy";
    EXPECT_EQ(a->SharedMaterial(), own) << "the renderer draws with its copy";
    EXPECT_EQ(b->SharedMaterial(), &shared) << "other renderers keep sharing";

    // Given another shared material, the copy takes its values and keeps its address.
    Material other("Unlit", "glow");
    other.SetColor("_Color", Color::Yellow());
    // The values are written into the existing copy, so pointers taken earlier from GetMaterial()
    // stay valid and see the new colour and shader.
    a->SetSharedMaterial(&other);
    EXPECT_EQ(a->GetMaterial(), own);
    EXPECT_EQ(own->GetColor("_Color"), Color::Yellow());
    EXPECT_EQ(own->shaderName, "Unlit");
    EXPECT_EQ(other.GetColor("_Color"), Color::Yellow());
}

TEST_F(RendererMaterialTest, RendererWithoutMaterialGetsADefaultOneAndBadSlotsGiveNull) {
    MeshRenderer* renderer = NewRenderer(nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), nullptr);
    Material* own = renderer->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), own);
    // The renderer has a single slot, 0, so both 1 and -1 are out of range.
    EXPECT_EQ(renderer->GetMaterial(1), nullptr);
    EXPECT_EQ(renderer->GetMaterial(-1), nullptr);
}

} // namespace

/*
 * Turns submitted renderers into instanced OpenGL draws and can read the finished picture back.
 * BeginFrame takes the camera's placement and clears the frame; Submit copies each mesh or sprite
 * into an item and hands trails and texts to the effects pass. EndFrame has SortItems order the
 * items and cut them into runs sharing mesh, texture and state, uploads all instances in one
 * buffer and draws each run with one call, followed by the effects and the UI. Meshes and textures
 * are cached by address and uploaded again when their revision changes.
 */
#include "engine/render/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/ToonShading.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The numbers double as sort keys: within the solid items, SortItems puts lit ones before unlit
// ones.
constexpr int GROUP_LIT = 0;
constexpr int GROUP_UNLIT = 1;
constexpr int GROUP_SPRITE = 2;

// Attribute slots: position, normal, then the instance's matrix columns, colour, texture
// placement and sprite shape.
constexpr GLuint ATTR_POSITION = 0;
// These slots repeat the layout locations written in VERTEX_SHADER, so a change has to be made in
// both places.
constexpr GLuint ATTR_NORMAL = 1;
// A mat4 attribute fills four slots in a row, here 2 to 5, which is why the colour starts at 6.
constexpr GLuint ATTR_MATRIX = 2;
constexpr GLuint ATTR_COLOR = 6;
constexpr GLuint ATTR_UV = 7;
// Upload enables the instance slots by looping from ATTR_MATRIX to this one, so the range must
// stay without gaps and this must stay its end.
constexpr GLuint ATTR_SHAPE = 8;

// One source for the scene's three programs, cut down by what each draws: plain surfaces
// (TEXTURED and SHAPED undefined), textured surfaces (TEXTURED) and sprites (SHAPED, never lit).
// Under a software rasteriser every instruction and interpolated value of a program is paid per
// pixel, and most of the frame's pixels are plain surfaces.
const char* VERTEX_SHADER = SPINBRAWL_GLSL_FOG R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
#ifdef TEXTURED
layout(location = 7) in vec4 uvPlacement;
out vec2 uv;
#endif
#ifdef SHAPED
layout(location = 8) in float shapeIndex;
out vec2 quadPoint;
flat out int shape;
#else
out vec3 worldNormal;
#endif
uniform mat4 viewProjection;
out vec4 tint;
out float fog;
void main() {
    vec4 world = model * vec4(position, 1.0);
#ifdef SHAPED
    quadPoint = position.xy * 2.0;
    shape = int(floor(shapeIndex + 0.5));
#else
    worldNormal = mat3(model) * normal;
#endif
#ifdef TEXTURED
    uv = position.xz * uvPlacement.zw + uvPlacement.xy;
#endif
    tint = color;
    fog = FogAt(world.xyz);
    gl_Position = viewProjection * world;
}
)";

// Toon light (ToonShading): two soft bands instead of a smooth falloff.
const char* FRAGMENT_SHADER = SPINBRAWL_GLSL_TOON R"(
in vec4 tint;
in float fog;
#ifdef SHAPED
in vec2 quadPoint;
flat in int shape;
#else
in vec3 worldNormal;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform int lit;
#endif
#ifdef TEXTURED
in vec2 uv;
uniform sampler2D mainTexture;
#endif
uniform vec3 fogColor;
out vec4 fragColor;
void main() {
    vec4 color = tint;
#ifdef SHAPED
    float r = length(quadPoint);
    if (shape == 1 && r > 1.0) discard;
    if (shape == 2) color.a *= clamp(1.0 - r, 0.0, 1.0);
    if (shape == 3 && !((quadPoint.y > 0.0 && abs(quadPoint.x) < 1.0 - quadPoint.y) || (quadPoint.y <= 0.0 && abs(quadPoint.x) < 0.35))) discard;
    if (shape == 4 && (r > 1.0 || r < 0.7)) discard;
    if (color.a <= 0.0) discard;
#endif
#ifdef TEXTURED
    color *= texture(mainTexture, uv);
#endif
#ifndef SHAPED
    if (lit == 1) {
        float facing = max(dot(normalize(worldNormal), -lightDirection), 0.0);
        color.rgb *= ToonLight(facing, ambient, lightColor);
    }
#endif
    color.rgb = mix(color.rgb, fogColor, fog);
    fragColor = color;
}
)";

/// The lines each program's sources start with, by GLRenderBackend::ProgramKind.
const char* const PROGRAM_HEADERS[] = {
    "#version 330 core\n",
    "#version 330 core\n#define TEXTURED\n",
    "#version 330 core\n#define SHAPED\n",
};

// Alpha is left out, so a half transparent white still counts as white.
bool IsWhite(Color c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f; }

void CopyMatrix(const Matrix4x4& matrix, float out[16]) { std::memcpy(out, matrix.m, sizeof matrix.m); }

struct PropertyIds {
    int main = Shader::PropertyToID(Material::MAIN_COLOR);
    int body[3] = {Shader::PropertyToID("_Color01"), Shader::PropertyToID("_Color02"), Shader::PropertyToID("_Color03")};
    int mainTexture = Shader::PropertyToID(Material::MAIN_TEXTURE);
};

// The names are turned into ids once, on the first call, which spares each submitted renderer the
// lookups.
const PropertyIds& Ids() {
    static const PropertyIds s_ids;
    return s_ids;
}

/// A placement with an odd number of negative scales turns a mesh inside out: its triangles
/// wind the other way on screen, so its front faces are the anticlockwise ones.
bool IsMirrored(const Matrix4x4& m) {
    // Uses the upper 3x3 part only, as position cannot mirror. A scale of (-1, 1, 1) gives -1 and
    // counts as mirrored, (-1, -1, 1) gives 1 and does not; a flattened placement with determinant
    // 0 does not either.
    const float determinant = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                              m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                              m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    return determinant < 0.0f;
}

/// The renderer's position along the camera's view direction.
float ViewDepth(Vector3 at, Vector3 eye, Vector3 forward) { return Vector3::Dot(at - eye, forward); }

/// The sprite renderers' shapes are shared with the shader by number.
static_assert(static_cast<int>(SpriteShape::Square) == 0 && static_cast<int>(SpriteShape::Ring) == 4);

} // namespace

// Picks the colour in a fixed order: the body colour named by a slot from 1 to 3, else the main
// colour, else a body colour that is not white, else white. A slot outside that range, or one
// whose property the material lacks, falls through to the next choice. A null material gives
// white.
void GLRenderBackend::SurfaceColor(const Material* material, int slot, float out[4]) {
    Color color = Color::White();
    if (material) {
        const PropertyIds& ids = Ids();
        if (slot >= 1 && slot <= 3 && material->HasProperty(ids.body[slot - 1])) {
            color = material->GetColor(ids.body[slot - 1]);
        } else if (material->HasProperty(ids.main)) {
            color = material->GetColor(ids.main);
        } else {
            // The loop does not stop at a match, so the last one wins: white, red and blue give
            // blue.
            for (const int id : ids.body)
                if (material->HasProperty(id) && !IsWhite(material->GetColor(id))) color = material->GetColor(id);
        }
    }
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    out[3] = color.a;
}

GLRenderBackend::GLRenderBackend() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, hence the fallback name.
    GraphicsDevice::SetName(renderer ? renderer : "OpenGL");
    for (int kind = 0; kind < PROGRAM_COUNT; ++kind) {
        // The header goes in front because GLSL wants the version line first, and the defines must
        // be seen before the #ifdef lines they steer.
        const std::string vertex = std::string(PROGRAM_HEADERS[kind]) + VERTEX_SHADER;
        const std::string fragment = std::string(PROGRAM_HEADERS[kind]) + FRAGMENT_SHADER;
        GpuProgram& program = _programs[kind];
        program.id = BuildGLProgram("GLRenderBackend", vertex.c_str(), fragment.c_str());
        program.viewProjection = glGetUniformLocation(program.id, "viewProjection");
        program.lightDirection = glGetUniformLocation(program.id, "lightDirection");
        program.lightColor = glGetUniformLocation(program.id, "lightColor");
        program.ambient = glGetUniformLocation(program.id, "ambient");
        program.fog = GLFogUniforms::Find(program.id);
        program.lit = glGetUniformLocation(program.id, "lit");
        program.mainTexture = glGetUniformLocation(program.id, "mainTexture");
    }

    glGenBuffers(1, &_instanceBuffer);

    // The sprite quad: one unit square in the xy plane, facing -z.
    static Mesh s_quad("SpriteQuad");
    s_quad.SetData({{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}},
                   {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {0, 1, 2, 0, 2, 3});
    // Every sprite item points at this one mesh. That lets all sprites fall into a single run, and
    // the quad goes through the same Upload cache as other meshes. Being static, it keeps its
    // address for the life of the process.
    _quadKey = &s_quad;
    _items.reserve(1024);
    _order.reserve(1024);
    _runs.reserve(256);
    _batch.reserve(1024);
}

GLRenderBackend::~GLRenderBackend() {
    GraphicsDevice::Reset();
    for (auto& [mesh, gpu] : _meshes) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    for (auto& [texture, gpu] : _textures) glDeleteTextures(1, &gpu.id);
    glDeleteBuffers(1, &_instanceBuffer);
    for (const GpuProgram& program : _programs) glDeleteProgram(program.id);
}

void GLRenderBackend::SetViewportSize(int width, int height) {
    // A size of 0 is raised to 1, so the viewport and the picture made by ReadPixels never become
    // empty.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

// Returns the cached buffers when the revision still matches, otherwise fills them again under the
// same names. A refill changes the bound vertex array and GL_ARRAY_BUFFER, so callers must make
// their own binds after this call.
GLRenderBackend::GpuMesh& GLRenderBackend::Upload(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[&mesh];
    if (gpu.vertexArray && gpu.revision == mesh.Revision()) return gpu;
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // Interleaved position and normal.
    _uploadScratch.clear();
    // Vertices and normals are walked with one index, so a mesh needs a normal for each vertex.
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        const Vector3 p = mesh.Vertices()[static_cast<std::size_t>(i)];
        const Vector3 n = mesh.Normals()[static_cast<std::size_t>(i)];
        _uploadScratch.insert(_uploadScratch.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uploadScratch.size() * sizeof(float)), _uploadScratch.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(ATTR_POSITION);
    glVertexAttribPointer(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(ATTR_NORMAL);
    // Each vertex is six floats, 24 bytes, with the normal starting 12 bytes in.
    glVertexAttribPointer(ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    // The vertex array remembers this binding, so the draw needs to bind only the vertex array to
    // find its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    // The instance attributes come from the frame's instance buffer; where in it each run's
    // instances start is set at its draw (PointInstanceAttributes).
    for (GLuint slot = ATTR_MATRIX; slot <= ATTR_SHAPE; ++slot) {
        glEnableVertexAttribArray(slot);
        // Moves these attributes on once per instance, so all vertices of one copy share its
        // matrix, colour, texture placement and shape.
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.Indices().size());
    gpu.revision = mesh.Revision();
    return gpu;
}

// On a cache hit this returns the id without binding anything, so the caller binds it in either
// case. A refill binds the texture to the active unit.
unsigned GLRenderBackend::UploadTexture(const Texture& texture) {
    GpuTexture& gpu = _textures[&texture];
    if (gpu.id && gpu.revision == texture.Revision()) return gpu.id;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    // The mipmapped minifying filter below needs a full chain, and it has to be rebuilt whenever
    // the base picture changes.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gpu.revision = texture.Revision();
    return gpu.id;
}

// Aims the instance slots of the bound vertex array at the stretch beginning with firstInstance.
// OpenGL 3.3 has no draw call that takes a first instance, so the offset goes into the pointers.
// The instance buffer must be bound to GL_ARRAY_BUFFER beforehand.
void GLRenderBackend::PointInstanceAttributes(std::size_t firstInstance) const {
    const std::size_t base = firstInstance * sizeof(Instance);
    auto at = [base](std::size_t floats) { return reinterpret_cast<void*>(base + floats * sizeof(float)); };
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(ATTR_MATRIX + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(column * 4));
    // Offsets count floats into Instance: the matrix takes 0 to 15, colour starts at 16, texture
    // placement at 20 and shape at 24. Reordering the struct means changing them here.
    glVertexAttribPointer(ATTR_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(16));
    glVertexAttribPointer(ATTR_UV, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(20));
    glVertexAttribPointer(ATTR_SHAPE, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), at(24));
}

// Must run before the frame's Submit calls, which use the eye and axes stored here for depth and
// billboards. The camera is kept by pointer and read again in EndFrame. With a null camera the
// frame is cleared to black and EndFrame draws the UI alone.
void GLRenderBackend::BeginFrame(const Camera* camera) {
    _camera = camera;
    _items.clear();
    _effects.BeginFrame();
    _drawCalls = 0;
    _triangles = 0;
    if (camera) {
        _eye = camera->transform->Position();
        _viewDirection = camera->transform->Forward();
        _cameraRight = camera->transform->Right();
        _cameraUp = camera->transform->Up();
    }
    const Color background = camera ? camera->backgroundColor : Color(0, 0, 0);
    glViewport(0, 0, _width, _height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Copies placement and colours at once, so later changes to them do not affect this frame. Mesh
// and texture are kept as pointers and read in EndFrame, so they have to live until then.
void GLRenderBackend::Submit(const Renderer& renderer) {
    Item item{};
    // The default for meshes without a usable main texture property: no offset, and one repeat for
    // each UNITS_PER_REPEAT of local x or z.
    item.instance.uv[2] = item.instance.uv[3] = 1.0f / Texture::UNITS_PER_REPEAT;
    if (renderer.Kind() == RendererKind::Mesh) {
        const auto& meshRenderer = static_cast<const MeshRenderer&>(renderer);
        if (!meshRenderer.mesh || meshRenderer.mesh->Indices().empty()) return;
        const Material* material = renderer.SharedMaterial();
        item.mesh = meshRenderer.mesh;
        // A mesh without a material is lit, and so is any shader name other than "Unlit".
        item.group = material && material->shaderName == "Unlit" ? GROUP_UNLIT : GROUP_LIT;
        item.instance.shape = -1.0f;
        SurfaceColor(material, meshRenderer.colorSlot, item.instance.color);
        if (material) {
            for (const Material::TextureProperty& property : material->TextureProperties()) {
                // Properties without a texture or pixels are passed over, and such an item ends up
                // with the plain program. If several match, the last one is used.
                if (property.id != Ids().mainTexture || !property.texture || property.texture->Pixels().empty()) continue;
                item.texture = property.texture;
                item.instance.uv[0] = property.offset.x;
                item.instance.uv[1] = property.offset.y;
                // The scale multiplies the number of repeats: 2 fits two repeats into the length
                // that held one.
                item.instance.uv[2] = property.scale.x / Texture::UNITS_PER_REPEAT;
                item.instance.uv[3] = property.scale.y / Texture::UNITS_PER_REPEAT;
            }
        }
        const Matrix4x4 world = renderer.transform->LocalToWorldMatrix();
        CopyMatrix(world, item.instance.matrix);
        // Depth is measured at the object's origin, not at its nearest point, so the order of
        // large or overlapping things is approximate.
        item.depth = ViewDepth(world.GetPosition(), _eye, _viewDirection);
        item.mirrored = IsMirrored(world);
    } else if (renderer.Kind() == RendererKind::Sprite) {
        const auto& sprite = static_cast<const SpriteRenderer&>(renderer);
        item.mesh = _quadKey;
        item.group = GROUP_SPRITE;
        item.instance.shape = static_cast<float>(sprite.shape);
        SurfaceColor(renderer.SharedMaterial(), item.instance.color);
        // The sprite's own colour tints the material's: a red channel of 0.5 on a material red of
        // 0.8 gives 0.4.
        item.instance.color[0] *= sprite.color.r;
        item.instance.color[1] *= sprite.color.g;
        item.instance.color[2] *= sprite.color.b;
        item.instance.color[3] *= sprite.color.a;
        const Matrix4x4 world = renderer.transform->LocalToWorldMatrix();
        Matrix4x4 placement;
        if (sprite.billboard && _camera) {
            // Turned to the camera: the camera's axes at the sprite's place, scaled by its size.
            placement = Matrix4x4::Identity();
            // The object's own rotation and scale play no part here, just its position. The third
            // axis may stay unscaled because the quad's corners all have z = 0.
            const Vector3 axes[3] = {_cameraRight * sprite.size.x, _cameraUp * sprite.size.y, _viewDirection};
            for (int column = 0; column < 3; ++column) {
                placement(0, column) = axes[column].x;
                placement(1, column) = axes[column].y;
                placement(2, column) = axes[column].z;
            }
            const Vector3 at = world.GetPosition();
            placement(0, 3) = at.x;
            placement(1, 3) = at.y;
            placement(2, 3) = at.z;
        } else {
            // The size is applied before the object's placement, so a 2 by 3 sprite on an object
            // scaled by 2 covers 4 by 6 units.
            placement = world * Matrix4x4::TRS(Vector3::Zero(), Quaternion::Identity(), Vector3(sprite.size.x, sprite.size.y, 1.0f));
        }
        CopyMatrix(placement, item.instance.matrix);
        item.depth = ViewDepth(world.GetPosition(), _eye, _viewDirection);
    } else if (renderer.Kind() == RendererKind::Trail) {
        // Trails and texts do not become items; the effects pass holds on to them and builds their
        // geometry in its Draw.
        _effects.AddTrail(static_cast<const TrailRenderer&>(renderer));
        return;
    } else {
        // Whatever kind gets this far is cast to TextRenderer, so a new renderer kind needs its
        // own branch above.
        _effects.AddText(static_cast<const TextRenderer&>(renderer));
        return;
    }
    _items.push_back(item);
}

// Fills _order with item indices in drawing order and _runs with ranges of _order. The items
// themselves stay where they are, so only small indices are moved by the sort.
void GLRenderBackend::SortItems() {
    _order.resize(_items.size());
    for (std::uint32_t i = 0; i < _order.size(); ++i) _order[i] = i;
    // Solid things by kind, mesh and texture, nearest first; sprites together, farthest first.
    // Ties go by submission order, so a frame is drawn the same way every time.
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item& x = _items[a];
        const Item& y = _items[b];
        const bool xSprite = x.group == GROUP_SPRITE, ySprite = y.group == GROUP_SPRITE;
        // Puts every solid item before every sprite: the result is true just when y is the sprite.
        if (xSprite != ySprite) return ySprite;
        if (xSprite) return x.depth != y.depth ? x.depth > y.depth : a < b;
        if (x.group != y.group) return x.group < y.group;
        if (x.mirrored != y.mirrored) return y.mirrored;
        // std::less gives a total order over unrelated pointers, which the built-in comparison
        // does not promise. The order itself is unimportant; it only has to bring equal meshes
        // together.
        if (x.mesh != y.mesh) return std::less<const Mesh*>()(x.mesh, y.mesh);
        if (x.texture != y.texture) return std::less<const Texture*>()(x.texture, y.texture);
        // Nearest first inside a run, so the run's head also holds its smallest depth, which the
        // sort of the runs relies on.
        return x.depth != y.depth ? x.depth < y.depth : a < b;
    });
    _runs.clear();
    std::size_t spritesFrom = _order.size();
    for (std::uint32_t start = 0; start < _order.size();) {
        const Item& head = _items[_order[start]];
        if (head.group == GROUP_SPRITE) {
            // Sprites form the tail of the order, so the first one found ends the search for solid
            // runs.
            spritesFrom = start;
            break;
        }
        // Extends the run while everything one draw call shares stays equal. Items with meshes A,
        // A, B and otherwise equal state give the ranges 0 to 2 and 2 to 3, with the end not
        // included.
        std::uint32_t end = start + 1;
        while (end < _order.size()) {
            const Item& next = _items[_order[end]];
            if (next.group != head.group || next.mesh != head.mesh || next.texture != head.texture ||
                next.mirrored != head.mirrored)
                break;
            ++end;
        }
        _runs.push_back({start, end, head.depth});
        start = end;
    }
    // Solid runs nearest first, so far ones lose their hidden pixels to the depth test.
    std::sort(_runs.begin(), _runs.end(), [](const Run& a, const Run& b) {
        // Moves whole runs only; their ranges still point into the unchanged _order. Lit, unlit
        // and mirrored runs may alternate afterwards, which is why EndFrame follows the state from
        // run to run.
        return a.depth != b.depth ? a.depth < b.depth : a.first < b.first;
    });
    // All sprites share the quad and have no texture, so one run keeps their far to near order. It
    // is added after the sort so that it stays last, and its depth of 0 is not compared.
    if (spritesFrom < _order.size())
        _runs.push_back({static_cast<std::uint32_t>(spritesFrom), static_cast<std::uint32_t>(_order.size()), 0.0f});
}

// Draws in the order solid runs, sprites, effects, UI. Each blended layer needs the colours and
// depths beneath it to be finished.
void GLRenderBackend::EndFrame() {
    if (_camera && !_items.empty()) {
        SortItems();
        // Every instance of the frame goes up in one piece, in drawing order; each run then
        // reads its own stretch of it. Rewriting a buffer between the draws that read it would
        // make the driver finish those draws first.
        _batch.clear();
        // This order has to match the draw loop below, which finds each run's instances by adding
        // up the counts of the runs before it.
        for (const Run& run : _runs)
            for (std::uint32_t i = run.first; i < run.end; ++i) _batch.push_back(_items[_order[i]].instance);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batch.size() * sizeof(Instance)), _batch.data(), GL_STREAM_DRAW);

        const Matrix4x4 viewProjection = _camera->ViewProjectionMatrix();
        const Light* light = Light::First();
        // Without a light a fixed unit direction is used and the light colour is black.
        const Vector3 direction = light ? light->Direction() : Vector3(0.3f, -1.0f, 0.4f).Normalized();
        const Color lightColor = light ? light->color * light->intensity : Color(0, 0, 0);
        const RenderSettings& settings = RenderSettings::Global();
        for (const GpuProgram& program : _programs) {
            // All programs get the same values up front. Those a program does not have, such as
            // the light uniforms of the sprite program, sit at location -1 and are ignored.
            glUseProgram(program.id);
            glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
            glUniform3f(program.lightDirection, direction.x, direction.y, direction.z);
            glUniform3f(program.lightColor, lightColor.r, lightColor.g, lightColor.b);
            glUniform3f(program.ambient, settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b);
            program.fog.Set(_eye);
            glUniform1i(program.mainTexture, 0);
        }
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // Solid meshes are closed and wound clockwise seen from outside: their far sides never
        // show, and skipping them halves what the rasteriser sets up.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);

        // These variables mirror the OpenGL state so that only changes are sent. The -1 and null
        // values force the first run to set its own, while mirrored starts as false to agree with
        // the GL_CW set above.
        int group = -1;
        bool mirrored = false;
        const Texture* bound = nullptr;
        int kind = -1;
        // Uniform values belong to a program and survive switching away from it, so one remembered
        // value per program is enough.
        int lit[PROGRAM_COUNT] = {-1, -1, -1}; ///< the lit uniform last set on each program
        std::size_t firstInstance = 0;
        for (const Run& run : _runs) {
            const Item& head = _items[_order[run.first]];
            if (head.group != group) {
                group = head.group;
                if (group == GROUP_SPRITE) {
                    glEnable(GL_BLEND);
                    glDisable(GL_CULL_FACE); // flat shapes show from both sides
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    // Sprites are tested against the solid depths but leave none, so a near
                    // transparent one cannot blank out others. No solid run follows, hence nothing
                    // is switched back inside the loop.
                    glDepthMask(GL_FALSE);
                }
            }
            // The assignment inside the condition records the new state while choosing the
            // winding.
            if (head.mirrored != mirrored) glFrontFace((mirrored = head.mirrored) ? GL_CCW : GL_CW);
            const int wants = group == GROUP_SPRITE ? PROGRAM_SPRITE : head.texture ? PROGRAM_TEXTURED : PROGRAM_SOLID;
            if (wants != kind) glUseProgram(_programs[kind = wants].id);
            const int wantsLit = group == GROUP_LIT ? 1 : 0;
            // Comes after glUseProgram, as it writes to the program in use. The sprite program has
            // no lit uniform.
            if (kind != PROGRAM_SPRITE && lit[kind] != wantsLit) glUniform1i(_programs[kind].lit, lit[kind] = wantsLit);
            if (head.texture && head.texture != bound) glBindTexture(GL_TEXTURE_2D, UploadTexture(*(bound = head.texture)));
            // Must precede the two binds below, since an upload leaves vertex array 0 and the
            // mesh's own vertex buffer bound.
            const GpuMesh& mesh = Upload(*head.mesh);
            glBindVertexArray(mesh.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
            PointInstanceAttributes(firstInstance);
            const std::size_t count = run.end - run.first;
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
            ++_drawCalls;
            // A mesh of 36 indices drawn 10 times adds 12 * 10 = 120 triangles.
            _triangles += static_cast<long long>(mesh.indexCount / 3) * static_cast<long long>(count);
            firstInstance += count;
        }
        glBindVertexArray(0);
        // Writing depth again matters to the next BeginFrame, whose depth clear obeys this mask.
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CW);
    }
    if (_camera) {
        // Runs even if no mesh or sprite was submitted, because particles, trails and texts are
        // not among the items.
        _effects.Draw(*_camera, _camera->ViewProjectionMatrix());
        _drawCalls += _effects.DrawCalls();
    }
    // The UI goes over everything, in screen pixels, whatever the camera.
    _ui.Draw(_width, _height);
    _drawCalls += _ui.DrawCalls();
    _lastDrawCalls = _drawCalls;
    // The running counters restart in BeginFrame, while these copies hold the finished frame's
    // totals. Triangles cover the runs alone; draw calls also include effects and UI.
    _lastTriangles = _triangles;
}

// Reads the back buffer, so it belongs after EndFrame and before the buffers are swapped, when its
// contents become undefined.
void GLRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    width = _width;
    height = _height;
    // Four bytes per pixel: 640 by 480 needs 1228800 bytes.
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows are packed without padding, which the row arithmetic below depends on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL reads bottom row first; pictures are stored top row first.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
    // places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = rgba.data() + rowBytes * static_cast<std::size_t>(y);
        std::uint8_t* bottom = rgba.data() + rowBytes * static_cast<std::size_t>(height - 1 - y);
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    // Blending also changes the alpha kept in the framebuffer, so each pixel's fourth byte is set
    // to opaque to keep the picture from showing see-through spots.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

} // namespace engine

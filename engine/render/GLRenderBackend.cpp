#include "engine/render/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr int GROUP_LIT = 0;
constexpr int GROUP_UNLIT = 1;
constexpr int GROUP_SPRITE = 2; ///< plus the shape

// Attribute slots: position, normal, then the instance's matrix columns and colour.
constexpr GLuint ATTR_POSITION = 0;
constexpr GLuint ATTR_NORMAL = 1;
constexpr GLuint ATTR_MATRIX = 2;
constexpr GLuint ATTR_COLOR = 6;

const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec3 worldPosition;
out vec4 tint;
out vec2 quadPoint;
void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(model) * normal;
    tint = color;
    quadPoint = position.xy * 2.0;
    gl_Position = viewProjection * world;
}
)";

// Toon light: two soft bands instead of a smooth falloff, so tops read as painted toys.
const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 worldNormal;
in vec3 worldPosition;
in vec4 tint;
in vec2 quadPoint;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 cameraPosition;
uniform vec3 fogColor;
uniform vec3 fogParams;
uniform int fogMode;
uniform int lit;
uniform int shape;
out vec4 fragColor;
void main() {
    vec4 color = tint;
    if (shape >= 0) {
        float r = length(quadPoint);
        if (shape == 1 && r > 1.0) discard;
        if (shape == 2) color.a *= clamp(1.0 - r, 0.0, 1.0);
        if (shape == 3 && !((quadPoint.y > 0.0 && abs(quadPoint.x) < 1.0 - quadPoint.y) || (quadPoint.y <= 0.0 && abs(quadPoint.x) < 0.35))) discard;
        if (shape == 4 && (r > 1.0 || r < 0.7)) discard;
        if (color.a <= 0.0) discard;
    }
    if (lit == 1) {
        float facing = max(dot(normalize(worldNormal), -lightDirection), 0.0);
        float band = mix(0.45, 1.0, smoothstep(0.15, 0.35, facing));
        color.rgb *= ambient + lightColor * band;
    }
    if (fogMode > 0) {
        float distance = length(worldPosition - cameraPosition);
        float fog = 0.0;
        if (fogMode == 1) fog = clamp((distance - fogParams.x) / max(fogParams.y - fogParams.x, 0.0001), 0.0, 1.0);
        if (fogMode == 2) fog = 1.0 - exp(-fogParams.z * distance);
        if (fogMode == 3) fog = 1.0 - exp(-pow(fogParams.z * distance, 2.0));
        color.rgb = mix(color.rgb, fogColor, fog);
    }
    fragColor = color;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("GLRenderBackend: a shader did not compile: ", log);
    }
    return shader;
}

bool IsWhite(Color c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f; }

void CopyMatrix(const Matrix4x4& matrix, float out[16]) { std::memcpy(out, matrix.m, sizeof matrix.m); }

} // namespace

void GLRenderBackend::SurfaceColor(const Material* material, float out[4]) {
    Color color = Color::White();
    if (material) {
        if (material->HasProperty(Material::MAIN_COLOR)) {
            color = material->MainColor();
        } else {
            for (const char* name : {"_Color01", "_Color02", "_Color03"})
                if (material->HasProperty(name) && !IsWhite(material->GetColor(name))) color = material->GetColor(name);
        }
    }
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    out[3] = color.a;
}

GLRenderBackend::GLRenderBackend() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (!linked) Log::Error("GLRenderBackend: the shader program did not link");
    _viewProjection = glGetUniformLocation(_program, "viewProjection");
    _lightDirection = glGetUniformLocation(_program, "lightDirection");
    _lightColor = glGetUniformLocation(_program, "lightColor");
    _ambient = glGetUniformLocation(_program, "ambient");
    _cameraPosition = glGetUniformLocation(_program, "cameraPosition");
    _fogColor = glGetUniformLocation(_program, "fogColor");
    _fogParams = glGetUniformLocation(_program, "fogParams");
    _fogMode = glGetUniformLocation(_program, "fogMode");
    _lit = glGetUniformLocation(_program, "lit");
    _shape = glGetUniformLocation(_program, "shape");

    glGenBuffers(1, &_instanceBuffer);

    // The sprite quad: one unit square in the xy plane, facing -z.
    static Mesh s_quad("SpriteQuad");
    s_quad.SetData({{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}},
                   {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {0, 1, 2, 0, 2, 3});
    _quadKey = &s_quad;
    _items.reserve(1024);
    _batch.reserve(1024);
}

GLRenderBackend::~GLRenderBackend() {
    for (auto& [mesh, gpu] : _meshes) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteProgram(_program);
}

void GLRenderBackend::SetViewportSize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

GLRenderBackend::GpuMesh& GLRenderBackend::Upload(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[&mesh];
    if (gpu.vertexArray && gpu.revision == mesh.Revision()) return gpu;
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // Interleaved position and normal.
    std::vector<float> vertices;
    vertices.reserve(static_cast<std::size_t>(mesh.VertexCount()) * 6);
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        const Vector3 p = mesh.Vertices()[static_cast<std::size_t>(i)];
        const Vector3 n = mesh.Normals()[static_cast<std::size_t>(i)];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(ATTR_POSITION);
    glVertexAttribPointer(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(ATTR_NORMAL);
    glVertexAttribPointer(ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    // The instance attributes come from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(ATTR_MATRIX + column);
        glVertexAttribPointer(ATTR_MATRIX + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(column * 4 * sizeof(float)));
        glVertexAttribDivisor(ATTR_MATRIX + column, 1);
    }
    glEnableVertexAttribArray(ATTR_COLOR);
    glVertexAttribPointer(ATTR_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(16 * sizeof(float)));
    glVertexAttribDivisor(ATTR_COLOR, 1);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.Indices().size());
    gpu.revision = mesh.Revision();
    return gpu;
}

void GLRenderBackend::BeginFrame(const Camera* camera) {
    _camera = camera;
    _items.clear();
    _effects.BeginFrame();
    _drawCalls = 0;
    const Color background = camera ? camera->backgroundColor : Color(0, 0, 0);
    glViewport(0, 0, _width, _height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderBackend::Submit(const Renderer& renderer) {
    Item item{};
    if (renderer.Kind() == RendererKind::Mesh) {
        const auto& meshRenderer = static_cast<const MeshRenderer&>(renderer);
        if (!meshRenderer.mesh || meshRenderer.mesh->Indices().empty()) return;
        const Material* material = renderer.SharedMaterial();
        item.mesh = meshRenderer.mesh;
        item.group = material && material->shaderName == "Unlit" ? GROUP_UNLIT : GROUP_LIT;
        SurfaceColor(material, item.instance.color);
        CopyMatrix(renderer.transform->LocalToWorldMatrix(), item.instance.matrix);
    } else if (renderer.Kind() == RendererKind::Sprite) {
        const auto& sprite = static_cast<const SpriteRenderer&>(renderer);
        item.mesh = _quadKey;
        item.group = GROUP_SPRITE + static_cast<int>(sprite.shape);
        SurfaceColor(renderer.SharedMaterial(), item.instance.color);
        item.instance.color[0] *= sprite.color.r;
        item.instance.color[1] *= sprite.color.g;
        item.instance.color[2] *= sprite.color.b;
        item.instance.color[3] *= sprite.color.a;
        Matrix4x4 placement;
        if (sprite.billboard && _camera) {
            // Turned to the camera: the camera's axes at the sprite's place, scaled by its size.
            const Matrix4x4 world = renderer.transform->LocalToWorldMatrix();
            const Vector3 right = _camera->transform->Right();
            const Vector3 up = _camera->transform->Up();
            const Vector3 forward = _camera->transform->Forward();
            placement = Matrix4x4::Identity();
            const Vector3 axes[3] = {right * sprite.size.x, up * sprite.size.y, forward};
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
            placement = renderer.transform->LocalToWorldMatrix() *
                        Matrix4x4::TRS(Vector3::Zero(), Quaternion::Identity(), Vector3(sprite.size.x, sprite.size.y, 1.0f));
        }
        CopyMatrix(placement, item.instance.matrix);
    } else if (renderer.Kind() == RendererKind::Trail) {
        _effects.AddTrail(static_cast<const TrailRenderer&>(renderer));
        return;
    } else {
        _effects.AddText(static_cast<const TextRenderer&>(renderer));
        return;
    }
    _items.push_back(item);
}

void GLRenderBackend::DrawRun(const GpuMesh& mesh, const Item* first, std::size_t count) {
    _batch.clear();
    for (std::size_t i = 0; i < count; ++i) _batch.push_back(first[i].instance);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (_batch.size() > _instanceCapacity) {
        _instanceCapacity = std::max(_batch.size(), _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_batch.size() * sizeof(Instance)), _batch.data());
    glBindVertexArray(mesh.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(_batch.size()));
    ++_drawCalls;
}

void GLRenderBackend::EndFrame() {
    if (_camera && !_items.empty()) {
        // Opaque groups first, sprites last; within a group, one run per mesh.
        std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
            return a.group != b.group ? a.group < b.group : std::less<const Mesh*>()(a.mesh, b.mesh);
        });
        glUseProgram(_program);
        const Matrix4x4 viewProjection = _camera->ViewProjectionMatrix();
        glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, viewProjection.m);
        const Light* light = Light::First();
        const Vector3 direction = light ? light->Direction() : Vector3(0.3f, -1.0f, 0.4f).Normalized();
        const Color lightColor = light ? light->color * light->intensity : Color(0, 0, 0);
        glUniform3f(_lightDirection, direction.x, direction.y, direction.z);
        glUniform3f(_lightColor, lightColor.r, lightColor.g, lightColor.b);
        const RenderSettings& settings = RenderSettings::Global();
        glUniform3f(_ambient, settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b);
        const Vector3 eye = _camera->transform->Position();
        glUniform3f(_cameraPosition, eye.x, eye.y, eye.z);
        glUniform3f(_fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
        glUniform3f(_fogParams, settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity);
        glUniform1i(_fogMode, settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);

        std::size_t start = 0;
        int group = -1;
        while (start < _items.size()) {
            std::size_t end = start + 1;
            while (end < _items.size() && _items[end].group == _items[start].group && _items[end].mesh == _items[start].mesh) ++end;
            if (_items[start].group != group) {
                group = _items[start].group;
                glUniform1i(_lit, group == GROUP_LIT ? 1 : 0);
                glUniform1i(_shape, group >= GROUP_SPRITE ? group - GROUP_SPRITE : -1);
                if (group >= GROUP_SPRITE) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                }
            }
            DrawRun(Upload(*_items[start].mesh), &_items[start], end - start);
            start = end;
        }
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }
    if (_camera) {
        _effects.Draw(*_camera, _camera->ViewProjectionMatrix());
        _drawCalls += _effects.DrawCalls();
    }
    _lastDrawCalls = _drawCalls;
}

void GLRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    width = _width;
    height = _height;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL reads bottom row first; pictures are stored top row first.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = rgba.data() + rowBytes * static_cast<std::size_t>(y);
        std::uint8_t* bottom = rgba.data() + rowBytes * static_cast<std::size_t>(height - 1 - y);
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

} // namespace engine

/*
 * Draws cameras with OpenGL, using one forward shader program for meshes, lines and particles.
 * MakeGlRenderer builds the program; BeginFrame then frees stale GPU copies and clears the window,
 * and RenderCamera draws one camera's queue. Opaque meshes are drawn as they are met, while
 * transparent ones wait in a list that is sorted and drawn afterwards, with debug lines last.
 * Meshes and textures carry a one-based handle into slot tables kept here. All of it, destruction
 * included, needs a current GL context with its entry points loaded.
 */
#include "platform/render/GlRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"

namespace engine::detail {
namespace {

// Must match the array sizes of 8 written out in the fragment shader.
constexpr int kMaxLights = 8;
// SetLayout, Upload and PushVertex all depend on this order and count; a vertex is 12 floats, or
// 48 bytes.
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// Positions go through world and camera space separately because lighting needs the world position
// and fog the camera-space z. uTexST holds the texture scale in xy and the offset in zw.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec4 v = uView * w;
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vColor = aColor;
    vDepth = v.z;
    gl_Position = uProj * v;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 oColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uUseTex;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uLightType[8];
uniform vec3 uLightPos[8];
uniform vec3 uLightDir[8];
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
uniform float uLightCosHalf[8];
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
void main() {
    vec4 base = uColor * vColor;
    if (uUseTex == 1) base *= texture(uTex, vUv);
    vec3 c = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) {
            vec3 L;
            float att = 1.0;
            if (uLightType[i] == 1) {
                L = -uLightDir[i];
            } else {
                vec3 d = uLightPos[i] - vWorld;
                float dist = length(d);
                L = d / max(dist, 1e-4);
                float r = dist / max(uLightRange[i], 1e-4);
                att = clamp(1.0 - r * r, 0.0, 1.0) / (1.0 + 25.0 * r * r);
                if (uLightType[i] == 0) {
                    float cd = dot(-L, uLightDir[i]);
                    att *= smoothstep(uLightCosHalf[i], mix(uLightCosHalf[i], 1.0, 0.2), cd);
                }
            }
            light += uLightColor[i] * max(dot(n, L), 0.0) * att;
        }
        c *= light;
    }
    if (uFogMode > 0) {
        float d = max(vDepth, 0.0);
        float f;
        if (uFogMode == 1) f = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.x * d);
        else { float x = uFogParams.x * d; f = exp(-x * x); }
        c = mix(uFogColor, c, f);
    }
    oColor = vec4(c, base.a);
}
)";

// Buffers for one mesh slot. The weak owner lets the mesh die while its slot exists, and version
// tells whether the buffers still match the mesh's data.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    std::vector<std::pair<int, int>> ranges;  // (first index, count) per sub-mesh
    std::weak_ptr<Mesh> owner;
};

struct GpuTexture {
    GLuint id = 0;
    std::weak_ptr<Texture> owner;
};

// Returns 0 on failure, which is never a valid shader name, so callers can test the result
// directly. The log is cut to the 1024 byte buffer.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Shader compile failed: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Keeps the storage order. The uploads pass GL_FALSE for transpose, so the matrix must already be
// stored column by column.
void ToGl(const Mat4& m, float out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = m.m[static_cast<size_t>(i)];
}

// Compares the box's reach along the plane normal with its centre's distance. With extents (1, 2,
// 3) and normal (1, 0, 0) the reach is 1: a centre at -0.5 is kept, one at -1.5 is rejected.
// Normals must be unit length and point inwards. A box outside near a corner of the frustum can
// still pass, which costs a draw but loses nothing.
bool AabbInFrustum(const Aabb& b, const std::array<Plane, 6>& planes) {
    for (const Plane& p : planes) {
        const float r = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) +
                        b.extents.z * std::fabs(p.normal.z);
        if (p.GetDistanceToPoint(b.center) < -r) return false;
    }
    return true;
}

// Goes by a case-sensitive match anywhere in the shader name; such materials skip lighting but
// still get fog.
bool IsUnlit(const Material& m) {
    const std::string& s = m.Shader();
    return s.find("Unlit") != std::string::npos || s.find("Particles") != std::string::npos;
}

class GlRenderer final : public RenderBackend {
public:
    // Must succeed before any drawing. On failure the object is left partly built, and its
    // destructor frees what was stored in members.
    bool Init() {
        const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
        if (!vs || !fs) return false;
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        // Attached shaders are only marked here; GL frees them together with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Error("Shader link failed");
            return false;
        }
        // A uniform that the linker dropped gives -1, which the glUniform calls silently ignore.
        auto loc = [&](const char* n) { return glGetUniformLocation(program_, n); };
        uModel_ = loc("uModel");
        uView_ = loc("uView");
        uProj_ = loc("uProj");
        uNormalMat_ = loc("uNormalMat");
        uTexST_ = loc("uTexST");
        uColor_ = loc("uColor");
        uTex_ = loc("uTex");
        uUseTex_ = loc("uUseTex");
        uLit_ = loc("uLit");
        uAmbient_ = loc("uAmbient");
        uLightCount_ = loc("uLightCount");
        uLightType_ = loc("uLightType");
        uLightPos_ = loc("uLightPos");
        uLightDir_ = loc("uLightDir");
        uLightColor_ = loc("uLightColor");
        uLightRange_ = loc("uLightRange");
        uLightCosHalf_ = loc("uLightCosHalf");
        uFogMode_ = loc("uFogMode");
        uFogColor_ = loc("uFogColor");
        uFogParams_ = loc("uFogParams");

        glGenVertexArrays(1, &dynVao_);
        glGenBuffers(1, &dynVbo_);
        glBindVertexArray(dynVao_);
        // The buffer has to be bound before SetLayout, because the attribute pointers capture the
        // buffer bound at that moment. Later refills of dynVbo_ then need no new layout.
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
        SetLayout();
        glBindVertexArray(0);
        white_ = Texture::Solid(Color::White());
        return true;
    }

    ~GlRenderer() override {
        for (auto& m : meshes_) FreeMesh(m);
        for (auto& t : textures_)
            if (t.id) glDeleteTextures(1, &t.id);
        if (dynVbo_) glDeleteBuffers(1, &dynVbo_);
        if (dynVao_) glDeleteVertexArrays(1, &dynVao_);
        if (program_) glDeleteProgram(program_);
    }

    void BeginFrame() override {
        // Release the GPU copies of meshes and textures nobody holds any more.
        for (auto& m : meshes_)
            if (m.vao && m.owner.expired()) FreeMesh(m);
        // The slot itself stays, since erasing it would shift the handles held by other textures.
        for (auto& t : textures_)
            if (t.id && t.owner.expired()) {
                glDeleteTextures(1, &t.id);
                t.id = 0;
            }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::Width(), Screen::Height());
        // The scissor test also limits glClear, so it must be off for the whole window to be
        // cleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // `visible` must have at least as many entries as queue.renderers. Entries are only ever set
    // to 1 here, so marks from several cameras add up if the caller passes the same span.
    void RenderCamera(const Camera& camera, const RenderQueue& queue, std::span<uint8_t> visible) override {
        if (camera.TargetTexture()) return;  // render textures record only
        const Rect px = camera.PixelRect();
        const GLint x = static_cast<GLint>(px.x), y = static_cast<GLint>(px.y);
        const GLsizei w = static_cast<GLsizei>(px.width), h = static_cast<GLsizei>(px.height);
        // Tested after truncation to whole pixels, so a viewport 0.6 pixels wide is skipped as
        // well.
        if (w <= 0 || h <= 0) return;
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        // glClear ignores the viewport; without the scissor, a camera covering part of the screen
        // would wipe the others' output.
        glEnable(GL_SCISSOR_TEST);
        GLbitfield clear = 0;
        // Skybox is cleared to the background colour like SolidColor.
        if (camera.ClearFlags() == CameraClear::SolidColor || camera.ClearFlags() == CameraClear::Skybox) {
            const Color c = camera.BackgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (camera.ClearFlags() != CameraClear::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
        if (clear) {
            // glClear leaves depth untouched while depth writes are masked off.
            glDepthMask(GL_TRUE);
            glClear(clear);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // With culling off, the winding of line quads and particle quads doesn't matter.
        glDisable(GL_CULL_FACE);
        // The program has to be current before the glUniform calls below, including those in
        // SetLights and SetFog.
        glUseProgram(program_);
        float mat[16];
        // Kept in a member because DrawMesh uses it to find the sorting depth, so it must be set
        // before the first mesh is drawn.
        view_ = camera.WorldToCameraMatrix();
        ToGl(view_, mat);
        glUniformMatrix4fv(uView_, 1, GL_FALSE, mat);
        ToGl(camera.ProjectionMatrix(), mat);
        glUniformMatrix4fv(uProj_, 1, GL_FALSE, mat);
        glUniform1i(uTex_, 0);
        SetLights(queue.lights);
        SetFog();

        const auto planes = camera.FrustumPlanes();
        const Quat camRot = camera.GetTransform().Rotation();
        const Vec3 camPos = camera.GetTransform().Position();
        transparent_.clear();
        for (size_t i = 0; i < queue.renderers.size(); ++i) {
            Renderer* r = queue.renderers[i];
            if (!AabbInFrustum(r->Bounds(), planes)) continue;
            // Marked before the kind is known, so a renderer of a kind not handled below still
            // counts as visible.
            visible[i] = 1;
            if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
                DrawMeshRenderer(*mr, camPos);
            } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
                DrawLineRenderer(*lr, camPos);
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
                DrawParticles(*ps, camRot);
            }
        }
        // Submitted meshes are filtered by camera and layer but not tested against the frustum.
        // One without a camera goes to all cameras that see its layer.
        for (const MeshSubmission& s : queue.meshes) {
            if (s.camera && s.camera.TryGet() != &camera) continue;
            if (!camera.SeesLayer(s.layer)) continue;
            DrawMesh(*s.mesh, s.mesh, s.matrix, s.subMesh, *s.material, &s.mainTexture);
        }
        // Transparent meshes last, far to near.
        std::stable_sort(transparent_.begin(), transparent_.end(),
                         [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against opaque depth but don't write their own, so
        // they can't hide one another.
        glDepthMask(GL_FALSE);
        for (const Pending& p : transparent_) DrawNow(*p.mesh, p.matrix, p.subMesh, *p.material, p.mainTexture);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        transparent_.clear();
        DrawDebugLines(queue.lines);
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
        glUseProgram(0);
    }

private:
    // Holds plain pointers into the queue and its renderers, so an entry is valid only within the
    // RenderCamera call that made it.
    struct Pending {
        Mesh* mesh;
        Mat4 matrix;
        int subMesh;
        Material* material;
        float distance;
        const std::shared_ptr<Texture>* mainTexture;
    };

    // Needs the target vertex array and vertex buffer bound. The offsets are 0, 3, 6 and 8 floats,
    // and the locations match the vertex shader's.
    static void SetLayout() {
        const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    }

    // Resets the slot to its defaults instead of removing it, so handles to later slots stay
    // correct. The cleared owner also makes a leftover handle to this slot fail the check in
    // Upload.
    static void FreeMesh(GpuMesh& m) {
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        m = GpuMesh{};
    }

    // Returns the mesh's slot, filling its buffers if they are new or out of date. Without an
    // owner it can refresh a known mesh but not register one, and returns null instead. The
    // pointer is into meshes_, so it holds only until another mesh is registered.
    GpuMesh* Upload(Mesh& mesh, const std::shared_ptr<Mesh>& owner) {
        // The owner check catches a handle that points at another mesh's slot, for instance one
        // copied along with the mesh data.
        if (mesh.gpuHandle == 0 || mesh.gpuHandle > meshes_.size() || meshes_[mesh.gpuHandle - 1].owner.lock().get() != &mesh) {
            if (!owner) return nullptr;
            meshes_.push_back({});
            mesh.gpuHandle = static_cast<uint32_t>(meshes_.size());
            meshes_.back().owner = owner;
        }
        GpuMesh& g = meshes_[mesh.gpuHandle - 1];
        // Relies on the version changing whenever the mesh data does; an edit that leaves it alone
        // is not uploaded.
        if (g.vao && g.version == mesh.Version()) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        scratch_.clear();
        // Attribute arrays may be shorter than the vertex array. Missing entries become an up
        // normal, zero uv and white, which leaves the material colour unchanged.
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vec3 p = mesh.vertices[i];
            const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
            const Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{0, 0};
            const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
            scratch_.insert(scratch_.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
        }
        indices_.clear();
        g.ranges.clear();
        // All sub-meshes share one index buffer: lists of 6 and 3 indices give the ranges (0, 6)
        // and (6, 3).
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            const auto& tris = mesh.GetTriangles(s);
            g.ranges.emplace_back(static_cast<int>(indices_.size()), static_cast<int>(tris.size()));
            for (int32_t t : tris) indices_.push_back(static_cast<uint32_t>(t));
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(), GL_STATIC_DRAW);
        // The element buffer binding is stored in the vertex array, so it must be made while g.vao
        // is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
        SetLayout();
        glBindVertexArray(0);
        g.version = mesh.Version();
        return &g;
    }

    // Returns the GL name for a texture, uploading it on first use, or 0 for null. The upload
    // binds to the active texture unit, so the caller selects the unit first.
    GLuint TextureId(const std::shared_ptr<Texture>& t) {
        if (!t) return 0;
        // Registration comes before the reference below is taken, since push_back may move the
        // slots.
        if (t->gpuHandle == 0 || t->gpuHandle > textures_.size() || textures_[t->gpuHandle - 1].owner.lock() != t) {
            textures_.push_back({0, t});
            t->gpuHandle = static_cast<uint32_t>(textures_.size());
        }
        GpuTexture& g = textures_[t->gpuHandle - 1];
        if (!g.id) {
            glGenTextures(1, &g.id);
            glBindTexture(GL_TEXTURE_2D, g.id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
            // The minifying filter set next reads mipmaps; without them the texture would be
            // incomplete and not sample properly.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        }
        return g.id;
    }

    // `mainTexture`, when given, stands in for the material's own.
    void SetMaterial(const Material& m, bool lit, const std::shared_ptr<Texture>* mainTexture = nullptr) {
        // Sets the uniforms that depend on the material; the program must be in use. A pointer to
        // an empty texture still counts as given and draws untextured.
        const Color c = m.MainColor();
        glUniform4f(uColor_, c.r, c.g, c.b, c.a);
        glUniform1i(uLit_, lit && !IsUnlit(m) ? 1 : 0);
        const auto tex = mainTexture ? *mainTexture : m.MainTexture();
        const Vec2 sc = m.GetTextureScale("_MainTex"), off = m.GetTextureOffset("_MainTex");
        glUniform4f(uTexST_, sc.x, sc.y, off.x, off.y);
        glActiveTexture(GL_TEXTURE0);
        if (tex) {
            glBindTexture(GL_TEXTURE_2D, TextureId(tex));
            glUniform1i(uUseTex_, 1);
        } else {
            glUniform1i(uUseTex_, 0);
        }
    }

    void SetModel(const Mat4& model) {
        float mat[16];
        ToGl(model, mat);
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, mat);
        // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1,
        // 1), normal (1, 1, 0) becomes (0.5, 1, 0), and the fragment shader restores its length.
        const Mat4 n = model.Inverse().Transposed();
        // Takes the upper-left 3x3 part, skipping the fourth entry of each column.
        const float n3[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
        glUniformMatrix3fv(uNormalMat_, 1, GL_FALSE, n3);
    }

    // Alpha from the texture or the vertex colours is not considered; a material that has only
    // those is drawn without blending.
    static bool IsTransparent(const Material& m) { return m.renderQueue >= 3000 || m.MainColor().a < 1.0f; }

    void DrawMesh(Mesh& mesh, const std::shared_ptr<Mesh>& owner, const Mat4& model, int subMesh, Material& material,
                  const std::shared_ptr<Texture>* mainTexture = nullptr) {
        // Uploading now, while the owner is at hand, registers the mesh; DrawNow passes no owner
        // and depends on that slot for deferred entries too.
        if (!Upload(mesh, owner)) return;
        if (IsTransparent(material)) {
            // Sorting uses the camera-space depth of the model's origin, not of its bounds or
            // triangles. Larger z is farther away, as the camera looks along +z.
            const Vec3 p = view_.MulAffine(model.GetPosition());
            transparent_.push_back({&mesh, model, subMesh, &material, p.z, mainTexture});
            return;
        }
        DrawNow(mesh, model, subMesh, material, mainTexture);
    }

    void DrawNow(Mesh& mesh, const Mat4& model, int subMesh, const Material& material,
                 const std::shared_ptr<Texture>* mainTexture = nullptr) {
        GpuMesh* g = Upload(mesh, nullptr);
        // A sub-mesh index outside the uploaded ranges draws nothing.
        if (!g || subMesh < 0 || subMesh >= static_cast<int>(g->ranges.size())) return;
        const auto [first, count] = g->ranges[static_cast<size_t>(subMesh)];
        if (count == 0) return;
        SetMaterial(material, true, mainTexture);
        SetModel(model);
        glBindVertexArray(g->vao);
        // The last argument is a byte offset into the element buffer: first index 6 becomes 24.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
    }

    void DrawMeshRenderer(MeshRenderer& r, const Vec3&) {
        const auto mesh = r.GetMesh();
        const auto& mats = r.DrawMaterials();
        if (!mesh || mats.empty()) return;
        const Mat4 model = r.GetTransform().LocalToWorld();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            // When there are fewer materials than sub-meshes, the last one repeats: three
            // sub-meshes with two materials use 0, 1, 1. A null material skips its sub-mesh.
            const auto& m = mats[static_cast<size_t>(std::min<int>(s, static_cast<int>(mats.size()) - 1))];
            if (m) DrawMesh(*mesh, mesh, model, s, *m);
        }
    }

    // Appends to the shared batch in world space. The up normal only fills the layout, as batches
    // are drawn unlit.
    void PushVertex(const Vec3& p, const Vec2& uv, const Color& c) {
        dyn_.insert(dyn_.end(), {p.x, p.y, p.z, 0.0f, 1.0f, 0.0f, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }

    // The corners must go round the quad in order. ca colours a and d, cb colours b and c, so the
    // colour blends from one end to the other.
    void PushQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& ca, const Color& cb) {
        // a-b along one side, c-d along the other: two triangles.
        PushVertex(a, {0, 0}, ca);
        PushVertex(b, {1, 0}, cb);
        PushVertex(c, {1, 1}, cb);
        PushVertex(a, {0, 0}, ca);
        PushVertex(c, {1, 1}, cb);
        PushVertex(d, {0, 1}, ca);
    }

    // Draws and empties the batch built by PushVertex. Whoever fills dyn_ must flush it before
    // another kind of primitive is pushed, since one mode and one material apply to all of it.
    void FlushDynamic(GLenum mode, const Material* material, bool blend) {
        if (dyn_.empty()) return;
        if (material) {
            SetMaterial(*material, false);
        } else {
            // White leaves the vertex colours as they are.
            glUniform4f(uColor_, 1, 1, 1, 1);
            glUniform1i(uLit_, 0);
            glUniform1i(uUseTex_, 0);
        }
        glUniform1i(uLit_, 0);
        // The vertices are already in world space.
        SetModel(Mat4::Identity());
        glBindVertexArray(dynVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dyn_.size() * sizeof(float)), dyn_.data(), GL_STREAM_DRAW);
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glDrawArrays(mode, 0, static_cast<GLsizei>(dyn_.size() / kFloatsPerVertex));
        // Restores the state that opaque meshes drawn afterwards expect: no blending, depth writes
        // on.
        if (blend) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        // Keeps the capacity, so later batches can reuse the memory.
        dyn_.clear();
    }

    void DrawLineRenderer(LineRenderer& line, const Vec3& camPos) {
        const auto pts = line.WorldPoints();
        if (pts.size() < 2) return;
        const size_t n = pts.size();
        // A loop has one extra segment back to the start: four points give 4 segments, or 3 when
        // open. The modulo below maps the last end point to point 0.
        const size_t segments = line.loop ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            const Vec3 a = pts[i], b = pts[(i + 1) % n];
            // Width and colour run by segment index, not by length. From width 1 to 0 over 4
            // segments, segment 1 starts at 0.75, so wa is 0.375.
            const float ta = static_cast<float>(i) / static_cast<float>(segments);
            const float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
            const float wa = math::Lerp(line.startWidth, line.endWidth, ta) * 0.5f;
            const float wb = math::Lerp(line.startWidth, line.endWidth, tb) * 0.5f;
            const Color ca = Color::Lerp(line.startColor, line.endColor, ta);
            const Color cb = Color::Lerp(line.startColor, line.endColor, tb);
            // Perpendicular to both the segment and the direction to the camera, so the strip
            // turns its flat side to the viewer.
            Vec3 side = Vec3::Cross(b - a, camPos - a).Normalized();
            // The cross product is zero when the two points coincide or the segment points
            // straight at the camera; up then serves as the side.
            if (side.SqrLength() == 0.0f) side = Vec3::Up();
            PushQuad(a - side * wa, b - side * wb, b + side * wb, a + side * wa, ca, cb);
        }
        const auto& mats = line.DrawMaterials();
        FlushDynamic(GL_TRIANGLES, mats.empty() ? nullptr : mats[0].get(), true);
    }

    void DrawParticles(ParticleSystem& ps, const Quat& camRot) {
        // Quads spanned by the camera's own right and up axes face it squarely.
        const Vec3 right = camRot * Vec3::Right(), up = camRot * Vec3::Up();
        const Mat4 local = ps.GetTransform().LocalToWorld();
        for (const Particle& p : ps.Particles()) {
            // Only the position is transformed; the particle's size is not affected by the
            // object's scale.
            const Vec3 c = ps.worldSpace ? p.position : local.MulAffine(p.position);
            const float h = p.size * 0.5f;
            Color col = p.color;
            // Fades the particle out over its life: 1 second left of 4 gives a quarter of its
            // alpha. The floor avoids dividing by a zero lifetime.
            col.a *= math::Clamp01(p.remaining / std::max(p.lifetime, 1e-4f));
            PushQuad(c - right * h - up * h, c + right * h - up * h, c + right * h + up * h, c - right * h + up * h, col, col);
        }
        const auto& mats = ps.DrawMaterials();
        FlushDynamic(GL_TRIANGLES, mats.empty() ? nullptr : mats[0].get(), true);
    }

    // Depth-tested lines go first, then the others with the test off so that they show through
    // geometry. Two batches are needed because the depth test applies to a whole draw call.
    void DrawDebugLines(std::span<const DebugLine> lines) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool depth = pass == 0;
            for (const DebugLine& l : lines) {
                if (l.depthTest != depth) continue;
                PushVertex(l.start, {}, l.color);
                PushVertex(l.end, {}, l.color);
            }
            if (dyn_.empty()) continue;
            if (!depth) glDisable(GL_DEPTH_TEST);
            FlushDynamic(GL_LINES, nullptr, false);
            // Turned back on for the next pass or camera.
            glEnable(GL_DEPTH_TEST);
        }
    }

    // Packs at most kMaxLights lights into uniform arrays. Directional ones take the first places,
    // so they are the last to be dropped: with 2 directional and 9 others, the first 6 of the
    // others are kept.
    void SetLights(std::span<Light* const> lights) {
        int types[kMaxLights] = {};
        float pos[kMaxLights * 3] = {}, dir[kMaxLights * 3] = {}, col[kMaxLights * 3] = {};
        float range[kMaxLights] = {}, cosHalf[kMaxLights] = {};
        int count = 0;
        for (int pass = 0; pass < 2 && count < kMaxLights; ++pass) {
            // Directional lights first, then the rest.
            for (Light* l : lights) {
                if (count >= kMaxLights) break;
                if ((l->type == LightType::Directional) != (pass == 0)) continue;
                const Transform& t = l->GetTransform();
                const Vec3 p = t.Position(), d = t.Forward();
                const auto i = static_cast<size_t>(count);
                types[i] = static_cast<int>(l->type);
                pos[i * 3] = p.x, pos[i * 3 + 1] = p.y, pos[i * 3 + 2] = p.z;
                dir[i * 3] = d.x, dir[i * 3 + 1] = d.y, dir[i * 3 + 2] = d.z;
                col[i * 3] = l->color.r * l->intensity, col[i * 3 + 1] = l->color.g * l->intensity,
                col[i * 3 + 2] = l->color.b * l->intensity;
                range[i] = l->range;
                // The spot angle is the full cone in degrees; 60 gives cos(30) = 0.866, which the
                // shader compares with a dot product.
                cosHalf[i] = static_cast<float>(std::cos(static_cast<double>(l->spotAngle * 0.5f * math::kDeg2Rad)));
                ++count;
            }
        }
        glUniform1i(uLightCount_, count);
        // Whole arrays are sent, with zeros in the unused places; the shader reads only the first
        // `count`.
        glUniform1iv(uLightType_, kMaxLights, types);
        glUniform3fv(uLightPos_, kMaxLights, pos);
        glUniform3fv(uLightDir_, kMaxLights, dir);
        glUniform3fv(uLightColor_, kMaxLights, col);
        glUniform1fv(uLightRange_, kMaxLights, range);
        glUniform1fv(uLightCosHalf_, kMaxLights, cosHalf);
        const Color a = RenderSettings::ambientLight;
        const float k = RenderSettings::ambientIntensity;
        glUniform3f(uAmbient_, a.r * k, a.g * k, a.b * k);
    }

    void SetFog() {
        // Mode 0 means no fog in the shader, so the fogMode values must start at 1.
        glUniform1i(uFogMode_, RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) : 0);
        const Color c = RenderSettings::fogColor;
        glUniform3f(uFogColor_, c.r, c.g, c.b);
        // The order is density, start, end, read in the shader as x, y and z.
        glUniform3f(uFogParams_, RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    }

    GLuint program_ = 0, dynVao_ = 0, dynVbo_ = 0;
    GLint uModel_ = -1, uView_ = -1, uProj_ = -1, uNormalMat_ = -1, uTexST_ = -1, uColor_ = -1, uTex_ = -1, uUseTex_ = -1,
          uLit_ = -1, uAmbient_ = -1, uLightCount_ = -1, uLightType_ = -1, uLightPos_ = -1, uLightDir_ = -1,
          uLightColor_ = -1, uLightRange_ = -1, uLightCosHalf_ = -1, uFogMode_ = -1, uFogColor_ = -1, uFogParams_ = -1;
    // Indexed by gpuHandle - 1, leaving 0 to mean not uploaded. These vectors only grow, which
    // keeps the handles stable.
    std::vector<GpuMesh> meshes_;
    std::vector<GpuTexture> textures_;
    // Reused between calls to save allocations: scratch_ for mesh uploads, dyn_ for the batch
    // waiting to be flushed.
    std::vector<float> scratch_, dyn_;
    std::vector<uint32_t> indices_;
    std::vector<Pending> transparent_;
    std::shared_ptr<Texture> white_;
    Mat4 view_ = Mat4::Identity();
};

}  // namespace

// Returns null when the shaders fail to compile or link, so the caller must check the result
// before use.
std::unique_ptr<RenderBackend> MakeGlRenderer() {
    auto r = std::make_unique<GlRenderer>();
    if (!r->Init()) return nullptr;
    return r;
}

}  // namespace engine::detail

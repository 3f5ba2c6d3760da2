/*
 * Gives GUI draw lists an id for an engine texture: the GL name of an uploaded copy, or the
 * texture's own id when no device runs. GuiTextureId uploads on a miss and stamps the entry with
 * the frame counter; EndGuiTextureFrame advances that counter and sweeps out stale entries. Both
 * work on one shared state, which SetGuiTexturesOnDevice empties.
 */
#include "platform/gui/GuiTextures.h"

#include <GL/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/Material.h"

namespace engine::detail {
namespace {

constexpr int64_t kKeepFrames = 300;

struct Upload {
    GLuint id = 0;
    int64_t lastUsed = 0;
};

struct TextureState {
    bool onDevice = false;
    int64_t frame = 0;
    std::unordered_map<int32_t, Upload> uploads;  // by the texture's object id (never reused)
};

TextureState& T() {
    static TextureState t;
    return t;
}

// Sets a plain linear filter because GL's default minifying filter expects mipmaps, without which
// the texture would be incomplete. The 2D binding found on entry is put back.
GLuint UploadTexture(const Texture& texture) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows bottom to top: texture coordinate v = 0 is the bottom row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return id;
}

}  // namespace

ImTextureID GuiTextureId(const Texture& texture) {
    TextureState& t = T();
    if (!t.onDevice) return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture.Id()));
    Upload& u = t.uploads[texture.Id()];
    if (u.id == 0) u.id = UploadTexture(texture);
    u.lastUsed = t.frame;
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(u.id));
}

void EndGuiTextureFrame() {
    TextureState& t = T();
    ++t.frame;
    // Sweeps on every 60th frame: an upload last used at frame 10 has age 290 at frame 300 and
    // stays, then goes at frame 360 with age 350.
    if (!t.onDevice || t.frame % 60 != 0) return;
    for (auto it = t.uploads.begin(); it != t.uploads.end();) {
        if (t.frame - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = t.uploads.erase(it);
        } else {
            ++it;
        }
    }
}

void SetGuiTexturesOnDevice(bool onDevice) {
    TextureState& t = T();
    // Deletes GL names, so the context must still be current when the device is switched off.
    if (t.onDevice && !onDevice)
        for (auto& [id, u] : t.uploads) glDeleteTextures(1, &u.id);
    t.uploads.clear();
    t.onDevice = onDevice;
}

}  // namespace engine::detail

#include "runtime/gl/ui_renderer.h"

#include <cstddef>

#include "runtime/ui/pictures.h"

namespace Engine::Runtime {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

// Plain colour samples nothing: on a software renderer a texture read is most of a pixel's cost.
constexpr const char* kSolidFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

constexpr const char* kPictureFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// A glyph atlas holds coverage alone.
constexpr const char* kGlyphFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

}  // namespace

UiRenderer::~UiRenderer() {
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
    if (white_)
        glDeleteTextures(1, &white_);
    for (auto& [size, texture] : glyphTextures_)
        glDeleteTextures(1, &texture);
}

bool UiRenderer::Create(bool gles, std::string& error) {
    if (!solid_.Build(kVertex, kSolidFragment, gles, error) ||
        !picture_.Build(kVertex, kPictureFragment, gles, error) ||
        !glyph_.Build(kVertex, kGlyphFragment, gles, error)) {
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

GLuint UiRenderer::GlyphTexture(FontCache& fonts, int pixelSize) {
    for (int gone : fonts.TakeEvicted()) {
        auto it = glyphTextures_.find(gone);
        if (it == glyphTextures_.end())
            continue;
        glDeleteTextures(1, &it->second);
        glyphTextures_.erase(it);
    }
    auto it = glyphTextures_.find(pixelSize);
    if (it != glyphTextures_.end())
        return it->second;
    const GlyphAtlas* atlas = fonts.Atlas(static_cast<float>(pixelSize));
    if (!atlas)
        return white_;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width, atlas->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas->pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glyphTextures_[pixelSize] = texture;
    return texture;
}

GLuint UiRenderer::PictureTexture(int index) {
    auto it = pictureTextures_.find(index);
    if (it != pictureTextures_.end())
        return it->second;
    const Image& image = PictureLibrary::Builtin().Get(index).image;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pictureTextures_[index] = texture;
    return texture;
}

void UiRenderer::SetWrap(GLuint texture, bool repeat) {
    // Pictures are made clamped at their edges.
    const auto it = repeating_.try_emplace(texture, false).first;
    if (it->second == repeat)
        return;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    it->second = repeat;
}

void UiRenderer::Upload(const std::vector<UiVertex>& vertices) {
    const size_t bytes = vertices.size() * sizeof(UiVertex);
    if (bytes > capacity_) {
        // Room to grow, so that the store is not made anew whenever a few more letters show.
        capacity_ = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        uploaded_.clear();
    }
    // Most frames' interface is what the last one drew.
    if (vertices == uploaded_)
        return;
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    uploaded_ = vertices;
}

void UiRenderer::Draw(const UiDrawList& list, PixelSize window, FontCache& fonts,
                      const RenderTargets& targets) {
    if (list.Vertices().empty())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width, window.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float screen[2] = {static_cast<float>(window.width), static_cast<float>(window.height)};
    for (const ShaderProgram* program : {&solid_, &picture_, &glyph_}) {
        program->Use();
        glUniform2fv(program->Uniform("uScreen"), 1, screen);
        if (program != &solid_)
            glUniform1i(program->Uniform("uTexture"), 0);
    }
    const ShaderProgram* inUse = nullptr;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const MergedUi& merged = merger_.Merge(list);
    Upload(merged.vertices);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : merged.batches) {
        GLuint texture = white_;
        if (batch.texture == UiTexture::Glyphs)
            texture = GlyphTexture(fonts, batch.id);
        if (batch.texture == UiTexture::Picture)
            texture = PictureTexture(batch.id);
        if (batch.texture == UiTexture::Target) {
            texture = targets.Texture(batch.id);
            if (!texture)
                texture = white_;
        }
        const ShaderProgram* program = batch.texture == UiTexture::Solid    ? &solid_
                                       : batch.texture == UiTexture::Glyphs ? &glyph_
                                                                            : &picture_;
        if (program != inUse) {
            program->Use();
            inUse = program;
        }
        if (batch.texture != UiTexture::Solid)
            glBindTexture(GL_TEXTURE_2D, texture);
        if (batch.texture == UiTexture::Picture)
            SetWrap(texture, batch.repeat);
        if (batch.opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace Engine::Runtime

#include "runtime/gl/ui_renderer.h"

#include <algorithm>
#include <cstddef>

#include "runtime/ui/picture_levels.h"
#include "runtime/ui/pictures.h"

namespace Engine::Runtime {
namespace {

// Glyphs and pictures are read from a layer of a texture array: their program is built with
// kLayered before this source, and their vertices carry the layer.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
#ifdef LAYERED
layout(location = 3) in float aLayer;
flat out float vLayer;
#endif
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
#ifdef LAYERED
    vLayer = aLayer;
#endif
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

constexpr const char* kLayered = "#define LAYERED\n";

// Plain colour samples nothing: on a software renderer a texture read is most of a pixel's cost.
constexpr const char* kSolidFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

constexpr const char* kTargetFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// A picture is read from its layer of the pictures' array, at the precision OpenGL ES gives a
// plain picture's sampler by default, which it was drawn with before.
constexpr const char* kPictureFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vLayer;
uniform lowp sampler2DArray uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vec3(vUv, vLayer));
}
)";

// A glyph atlas holds coverage alone.
constexpr const char* kGlyphFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vLayer;
uniform highp sampler2DArray uTexture;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vec3(vUv, vLayer)).r);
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
    if (pictures_)
        glDeleteTextures(1, &pictures_);
    for (auto& [side, page] : glyphPages_)
        glDeleteTextures(1, &page.texture);
}

bool UiRenderer::Create(bool gles, std::string& error) {
    if (!solid_.Build(kVertex, kSolidFragment, gles, error) ||
        !target_.Build(kVertex, kTargetFragment, gles, error) ||
        !picture_.Build(std::string(kLayered) + kVertex, kPictureFragment, gles, error) ||
        !glyph_.Build(std::string(kLayered) + kVertex, kGlyphFragment, gles, error)) {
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
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, layer)));
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

GLuint UiRenderer::GlyphPage(const GlyphPages& pages, int page) {
    const std::vector<GlyphPages::Layer>& layers = pages.Layers(page);
    PageTexture& gpu = glyphPages_[page];
    if (!gpu.texture || static_cast<size_t>(gpu.layers) < layers.size()) {
        // The shared page is made with a layer for every atlas the font cache keeps, so that it
        // is never made anew in play: a new array is fresh memory for the driver to fill (12 ms
        // for 16 MB on a software renderer), and it would come just as a screen first shows one
        // size more, as when a level starts. A large atlas's page (4 MB a layer for the
        // countdown's) grows only as such sizes show.
        int count =
            std::max(page == GlyphPages::kSharedSide ? static_cast<int>(FontCache::kMaxAtlases) : 1,
                     gpu.layers);
        while (static_cast<size_t>(count) < layers.size())
            count *= 2;
        if (gpu.texture)
            glDeleteTextures(1, &gpu.texture);
        glGenTextures(1, &gpu.texture);
        glBindTexture(GL_TEXTURE_2D_ARRAY, gpu.texture);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, page, page, count, 0, GL_RED, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpu.layers = count;
        gpu.uploaded.assign(static_cast<size_t>(count), 0);
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, gpu.texture);
    for (size_t i = 0; i < layers.size(); ++i) {
        const GlyphAtlas* atlas = layers[i].atlas;
        if (!atlas || layers[i].serial == gpu.uploaded[i])
            continue;
        UploadLayer(*atlas, page, static_cast<int>(i));
        gpu.uploaded[i] = layers[i].serial;
    }
    return gpu.texture;
}

void UiRenderer::UploadLayer(const GlyphAtlas& atlas, int page, int layer) {
    const unsigned char* pixels = atlas.pixels.data();
    if (atlas.width != page || atlas.height != page) {
        // The rest of the layer clear, as the atlas's own texture would be past its edge when
        // a glyph's filter reaches there, and nothing of the atlas the layer held before.
        staging_.assign(static_cast<size_t>(page) * static_cast<size_t>(page), 0);
        for (int row = 0; row < atlas.height; ++row) {
            std::copy_n(atlas.pixels.begin() + static_cast<ptrdiff_t>(row) * atlas.width,
                        atlas.width, staging_.begin() + static_cast<ptrdiff_t>(row) * page);
        }
        pixels = staging_.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, page, page, 1, GL_RED, GL_UNSIGNED_BYTE,
                    pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void UiRenderer::UploadPictures(const std::vector<int>& shown) {
    const PictureLibrary& library = PictureLibrary::Builtin();
    if (!pictures_) {
        // All pictures are made at one size.
        const Image& first = library.Get(0).image;
        glGenTextures(1, &pictures_);
        glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_);
        // Every level, down to a pixel, for the pictures' own smaller levels.
        for (GLint level = 0, w = first.width, h = first.height;; ++level) {
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, w, h,
                         static_cast<GLsizei>(library.Count()), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            if (w == 1 && h == 1)
                break;
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        picturesUploaded_.assign(library.Count(), false);
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_);
    // Only the pictures shown, each with its smaller levels.
    for (int index : shown) {
        if (picturesUploaded_[static_cast<size_t>(index)])
            continue;
        const Image& image = library.Get(index).image;
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, index, image.width, image.height, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, image.pixels.data());
        GLint level = 1;
        for (const Image& smaller : SmallerLevels(image)) {
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level++, 0, 0, index, smaller.width,
                            smaller.height, 1, GL_RGBA, GL_UNSIGNED_BYTE, smaller.pixels.data());
        }
        picturesUploaded_[static_cast<size_t>(index)] = true;
    }
}

void UiRenderer::SetPicturesWrap(bool repeat) {
    if (picturesRepeat_ == repeat)
        return;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, wrap);
    picturesRepeat_ = repeat;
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

void UiRenderer::Prepare(const UiDrawList& list) {
    prepared_ = nullptr;
    if (list.Vertices().empty())
        return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glActiveTexture(GL_TEXTURE0);
    if (!list.Pictures().empty())
        UploadPictures(list.Pictures());
    prepared_ = &merger_.Merge(list);
    Upload(prepared_->vertices);
    glBindVertexArray(0);
}

void UiRenderer::Draw(PixelSize window, const FontCache& fonts, const RenderTargets& targets) {
    if (!prepared_)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width, window.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float screen[2] = {static_cast<float>(window.width), static_cast<float>(window.height)};
    for (const ShaderProgram* program : {&solid_, &target_, &picture_, &glyph_}) {
        program->Use();
        glUniform2fv(program->Uniform("uScreen"), 1, screen);
        if (program != &solid_)
            glUniform1i(program->Uniform("uTexture"), 0);
    }
    const ShaderProgram* inUse = nullptr;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : prepared_->batches) {
        const ShaderProgram* program = &solid_;
        if (batch.texture == UiTexture::Glyphs) {
            program = &glyph_;
            glBindTexture(GL_TEXTURE_2D_ARRAY, GlyphPage(fonts.Pages(), batch.id));
        } else if (batch.texture == UiTexture::Picture) {
            program = &picture_;
            glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_);
            SetPicturesWrap(batch.repeat);
        } else if (batch.texture == UiTexture::Target) {
            program = &target_;
            const GLuint texture = targets.Texture(batch.id);
            glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
        }
        if (program != inUse) {
            program->Use();
            inUse = program;
        }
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
    prepared_ = nullptr;
}

}  // namespace Engine::Runtime

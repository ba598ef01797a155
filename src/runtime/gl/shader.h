// GLSL programs written once for both context kinds: the sources stay inside the subset shared by
// GLSL 3.30 core and GLSL ES 3.00, and get the version line (and ES precisions) prepended here.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine::Runtime {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's message in error.
    bool Build(const std::string& vertexSource, const std::string& fragmentSource, bool gles,
               std::string& error);
    GLuint Id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    // The location of a uniform, asked of the driver once per name: the frame sets dozens of
    // uniforms, and the driver's lookup compares names each time.
    GLint Uniform(const char* name) const;

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    GLuint program_ = 0;
    mutable std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace Engine::Runtime

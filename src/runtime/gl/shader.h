// GLSL programs written once for both context kinds: the sources stay inside the subset shared by
// GLSL 3.30 core and GLSL ES 3.00, and get the version line (and ES precisions) prepended here.
#pragma once

#include <epoxy/gl.h>

#include <string>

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
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace Engine::Runtime

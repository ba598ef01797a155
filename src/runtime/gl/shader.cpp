/*
 * Turns a vertex and a fragment source into a linked GL program and answers uniform lookups on it.
 * Build compiles each source behind a version line and links the two, and Uniform then asks the
 * resulting program, so Build has to succeed first. A GL context must be current throughout, the
 * destructor included.
 */
#include "runtime/gl/shader.h"

#include <vector>

namespace Engine::Runtime {
namespace {

// GLSL wants the version line before all else, so defines go after it. ES fragment shaders have no
// default precision for float or sampler2DShadow.
std::string Preamble(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                : "#version 330 core\n";
}

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed byte keeps the text terminated even when the driver reports a length of
        // 0.
        std::vector<char> log(static_cast<size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_)
        glDeleteProgram(program_);
}

bool ShaderProgram::Build(const std::string& vertexSource, const std::string& fragmentSource,
                          bool gles, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, Preamble(gles) + vertexSource, error);
    if (!vs)
        return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, Preamble(gles) + fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    locations_.clear();
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1);
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

// A name the program lacks is remembered as -1 too, which glUniform calls ignore.
GLint ShaderProgram::Uniform(const char* name) const {
    if (const auto found = locations_.find(std::string_view(name)); found != locations_.end())
        return found->second;
    const GLint location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

}  // namespace Engine::Runtime

/*
 * Turns two GLSL sources into one linked program, stopping at the first stage that fails; 0, never
 * a valid GL name, carries a failure from Compile up to the caller.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

GLuint Compile(const std::string& what, GLenum kind, const std::string& source) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    // A longer driver message is cut to 2047 characters and stays null-terminated.
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    LogError("{}: the {} shader did not compile: {}", what,
             kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned int BuildGlProgram(const std::string& what, const std::string& vertexSource,
                            const std::string& fragmentSource) {
  GLuint vs = Compile(what, GL_VERTEX_SHADER, vertexSource);
  // A failed vertex shader skips this compile, so fs is 0 whichever stage failed.
  GLuint fs = vs ? Compile(what, GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached, the shaders are only marked for deletion; GL frees them with the program, so
  // the paths below have just the program to delete.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    LogError("{}: the shader program did not link: {}", what, log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine

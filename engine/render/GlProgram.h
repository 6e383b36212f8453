#pragma once
// Builds a GL shader program from a vertex and a fragment source, in the current GL context.
// The world renderer and the UI renderer both build theirs with it.

#include <string>

namespace engine {

/// Compiles both shaders and links them into a program. On failure logs what failed with the
/// driver's message, under `what` ("World", "UI"), leaves nothing behind and returns 0.
unsigned int BuildGlProgram(const std::string& what, const std::string& vertexSource,
                            const std::string& fragmentSource);

}  // namespace engine

/*
 * Parses the command line and hands the options to app::Run, whose result becomes the exit status;
 * a parse error ends with 2, and help wins when version is set too.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Application.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  std::string error;
  if (!app::ParseOptions(args, options, error)) {
    std::fprintf(stderr, "quelmar: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("quelmar %s\n", engine::Application::version().c_str());
    return 0;
  }
  return app::Run(options);
}

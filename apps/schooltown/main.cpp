/*
 * Parses the command line, answers --help and --version itself and otherwise returns RunApp's exit
 * code; a usage error goes to stderr with its own code.
 */
#include <iostream>

#include "apps/schooltown/app.h"

int main(int argc, char** argv) {
    using namespace st::app;
    std::string error;
    const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "schooltown: " << error << "\n";
        return kExitUsage;
    }
    if (options->help) {
        std::cout << HelpText();
        return kExitOk;
    }
    if (options->version) {
        std::cout << "schooltown " << ST_VERSION << "\n";
        return kExitOk;
    }
    return RunApp(*options);
}

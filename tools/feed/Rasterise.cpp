/*
 * Turns SVG text into PNG bytes by running an external converter on files in a fresh temporary
 * folder. The call blocks until the child ends, then reads its output back; failures return false
 * with a message in error. Once made, the folder is removed on success and on failure alike.
 */
#include "tools/feed/Rasterise.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef GOLMUNDO_RSVG_CONVERT
#define GOLMUNDO_RSVG_CONVERT "rsvg-convert"
#endif

extern char** environ;

namespace feed {

bool rasteriseSvg(const std::string& svg, std::string& png, std::string& error) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "golmundo-feed-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so pattern must be a writable string.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder for the picture";
        return false;
    }
    fs::path dir = pattern;
    fs::path in = dir / "bracket.svg", out = dir / "bracket.png";
    bool ok = false;
    {
        // The inner scope closes the file, flushing it before the converter starts.
        std::ofstream file(in, std::ios::binary);
        file << svg;
    }
    std::string program = GOLMUNDO_RSVG_CONVERT, flag = "-o", outText = out.string(), inText = in.string();
    char* argv[] = {program.data(), flag.data(), outText.data(), inText.data(), nullptr};
    pid_t pid = 0;
    int status = 0;
    // Arguments go straight to the program with no shell, so paths need no quoting.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        error = "cannot run " + program;
    } else if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = program + " failed on the knock-out picture";
    } else {
        std::ifstream file(out, std::ios::binary);
        std::ostringstream buffer;
        buffer << file.rdbuf();
        png = buffer.str();
        ok = !png.empty();
        if (!ok) error = program + " wrote no picture";
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return ok;
}

}  // namespace feed

#pragma once
// Runs the built app as a separate process on an automation script and reads what it wrote:
// exit code, log (stdout), errors (stderr) and display-tree dumps.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

// [x, y, width, height] in content units.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

struct DumpObject {
    std::string kind;  // text, image, sprite, rect, roundedRect, circle, polygon, line
    std::optional<std::string> text, image;
    double x = 0, y = 0, width = 0, height = 0;  // content units, top-left corner
    double alpha = 1;
    bool onScreen = false, touchable = false, handler = false;
    std::string name, id, layer, path;
    std::string font;
    double fontSize = 0;
    int frame = 0;
    std::optional<Box> ink;   // texts: the bounds of their drawn glyph lines
    std::optional<Box> clip;  // inside a clipping group: what it lets through
    std::string json;  // the whole object, for fields not above

    double centerX() const { return x + width / 2; }
    double centerY() const { return y + height / 2; }
};

struct Dump {
    std::vector<DumpObject> objects;  // drawing order, back to front

    // The front-most object with exactly this text / image name; null when there is none.
    const DumpObject* findText(const std::string& text) const;
    const DumpObject* findImage(const std::string& image) const;
    std::vector<const DumpObject*> allText(const std::string& text) const;
    std::vector<const DumpObject*> allImage(const std::string& image) const;
    // Texts that contain the fragment.
    std::vector<const DumpObject*> textsContaining(const std::string& fragment) const;
    std::vector<const DumpObject*> ofKind(const std::string& kind) const;
};

// None when the file is missing or not a dump; the reason goes to error.
std::optional<Dump> readDump(const std::string& file, std::string* error = nullptr);

struct RunResult {
    int exitCode = -1;  // -1 when the process did not exit by itself
    bool timedOut = false;
    std::string log;     // stdout: the app's log
    std::string errors;  // stderr: script errors and notes
    std::vector<std::string> logLines() const;
    bool logHas(const std::string& line) const;
};

class AppRunner {
public:
    // The built golmundo binary (or another program that takes the same flags).
    explicit AppRunner(std::string binary = defaultBinary());
    ~AppRunner();  // removes dir() unless GOLMUNDO_KEEP_TEST_FILES is set
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    static std::string defaultBinary();  // <build>/golmundo
    static std::string demoBinary();     // <build>/golmundo-demo

    // A fresh directory of this runner; the documents directory is dir()/documents unless a
    // --documents flag is given.
    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Flags for every run, e.g. flag("--now", "2019-06-14T20:00:00Z"), flag("--feed", url).
    AppRunner& flag(const std::string& name, const std::string& value = "");
    AppRunner& env(const std::string& name, const std::string& value);
    AppRunner& timeoutSeconds(int seconds);

    // Writes the script ($DIR in it becomes dir()) and runs
    // binary --headless --documents dir()/documents --script FILE [flags].
    RunResult run(const std::string& script);
    // A dump the script wrote, by name relative to dir(); empty objects (and a failed
    // expectation for the caller to see in lastError()) when it cannot be read.
    Dump dump(const std::string& name);
    const std::string& lastError() const { return lastError_; }

private:
    std::string binary_, dir_, lastError_;
    std::vector<std::pair<std::string, std::string>> flags_, env_;
    int timeout_ = 120;
    int runs_ = 0;
};

}  // namespace apptest

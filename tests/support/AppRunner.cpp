/*
 * Runs the app on a script in a child process and turns what it leaves on disk into values a test
 * can check. One temporary directory per runner holds the scripts, the captured output and, by
 * default, the app's documents, so later runs of the same runner find what earlier ones stored.
 * Flags, environment and time limit set beforehand apply to every later run. A run blocks until
 * the child has ended, then reads its output files; dumps are parsed on request, while the
 * directory still exists.
 */
#include "tests/support/AppRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

extern char** environ;

namespace apptest {
namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// This and the next two helpers check the JSON type before converting, because get would throw on
// a mismatch; a missing or mistyped field becomes empty, 0 or false.
std::string stringOr(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double numberOr(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

bool boolOr(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

std::optional<Box> optionalBox(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    // Exactly four numbers make a box; [1, 2, 3] or [1, 2, 3, "4"] gives none.
    if (it == j.end() || !it->is_array() || it->size() != 4) return std::nullopt;
    for (const auto& v : *it)
        if (!v.is_number()) return std::nullopt;
    return Box{(*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>(),
               (*it)[3].get<double>()};
}

std::optional<std::string> optionalString(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// Objects are stored back to front, so the reverse walk meets the front-most match first. The
// pointer leads into objects and is valid only while this Dump lives and its list is unchanged.
const DumpObject* Dump::findText(const std::string& text) const {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (it->text && *it->text == text) return &*it;
    return nullptr;
}

const DumpObject* Dump::findImage(const std::string& image) const {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (it->image && *it->image == image) return &*it;
    return nullptr;
}

std::vector<const DumpObject*> Dump::allText(const std::string& text) const {
    std::vector<const DumpObject*> out;
    for (const auto& o : objects)
        if (o.text && *o.text == text) out.push_back(&o);
    return out;
}

std::vector<const DumpObject*> Dump::allImage(const std::string& image) const {
    std::vector<const DumpObject*> out;
    for (const auto& o : objects)
        if (o.image && *o.image == image) out.push_back(&o);
    return out;
}

std::vector<const DumpObject*> Dump::textsContaining(const std::string& fragment) const {
    std::vector<const DumpObject*> out;
    for (const auto& o : objects)
        if (o.text && o.text->find(fragment) != std::string::npos) out.push_back(&o);
    return out;
}

std::vector<const DumpObject*> Dump::ofKind(const std::string& kind) const {
    std::vector<const DumpObject*> out;
    for (const auto& o : objects)
        if (o.kind == kind) out.push_back(&o);
    return out;
}

std::optional<Dump> readDump(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Dump> {
        if (error) *error = file + ": " + why;
        return std::nullopt;
    };
    if (!std::filesystem::exists(file)) return fail("no such file");
    // With exceptions off, malformed JSON comes back as a discarded value, which the next check
    // turns into an error.
    nlohmann::json root = nlohmann::json::parse(readFile(file), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("objects") || !root["objects"].is_array())
        return fail("not a dump");
    Dump d;
    for (const auto& j : root["objects"]) {
        // One bad entry rejects the whole dump, so a test never works on a partial list.
        if (!j.is_object()) return fail("an entry is not an object");
        DumpObject o;
        o.kind = stringOr(j, "kind");
        o.text = optionalString(j, "text");
        o.image = optionalString(j, "image");
        o.x = numberOr(j, "x");
        o.y = numberOr(j, "y");
        o.width = numberOr(j, "width");
        o.height = numberOr(j, "height");
        o.alpha = numberOr(j, "alpha");
        o.onScreen = boolOr(j, "onScreen");
        o.touchable = boolOr(j, "touchable");
        o.handler = boolOr(j, "handler");
        o.name = stringOr(j, "name");
        o.id = stringOr(j, "id");
        o.layer = stringOr(j, "layer");
        o.path = stringOr(j, "path");
        o.font = stringOr(j, "font");
        o.fontSize = numberOr(j, "fontSize");
        o.frame = static_cast<int>(numberOr(j, "frame"));
        o.ink = optionalBox(j, "ink");
        o.clip = optionalBox(j, "clip");
        o.json = j.dump();
        d.objects.push_back(std::move(o));
    }
    return d;
}

std::vector<std::string> RunResult::logLines() const {
    std::vector<std::string> lines;
    std::istringstream in(log);
    // A final newline adds no empty line: "a\nb\n" gives two lines.
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

bool RunResult::logHas(const std::string& line) const {
    for (const auto& l : logLines())
        if (l == line) return true;
    return false;
}

std::string AppRunner::defaultBinary() { return GOLMUNDO_BINARY; }
std::string AppRunner::demoBinary() { return GOLMUNDO_DEMO_BINARY; }

AppRunner::AppRunner(std::string binary) : binary_(std::move(binary)) {
    std::string base = std::filesystem::temp_directory_path().string() + "/golmundo-test-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary directory");
    dir_ = buf.data();
}

AppRunner::~AppRunner() {
    if (std::getenv("GOLMUNDO_KEEP_TEST_FILES")) return;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// Flags keep their order and may repeat; an empty value passes the name alone.
AppRunner& AppRunner::flag(const std::string& name, const std::string& value) {
    flags_.emplace_back(name, value);
    return *this;
}

AppRunner& AppRunner::env(const std::string& name, const std::string& value) {
    env_.emplace_back(name, value);
    return *this;
}

AppRunner& AppRunner::timeoutSeconds(int seconds) {
    timeout_ = seconds;
    return *this;
}

RunResult AppRunner::run(const std::string& script) {
    ++runs_;
    const std::string n = std::to_string(runs_);
    std::string text = script;
    // The search resumes after the inserted path, so the replacement itself is never scanned. In
    // "shot $DIR/a.png" the match is at 5; with a 25-character dir_ the next search starts at 30,
    // at "/a.png".
    for (std::size_t at = 0; (at = text.find("$DIR", at)) != std::string::npos; at += dir_.size())
        text.replace(at, 4, dir_);
    const std::string scriptFile = path("script-" + n + ".txt");
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the child starts.
    std::ofstream(scriptFile, std::ios::binary) << text;
    const std::string outFile = path("stdout-" + n + ".txt"), errFile = path("stderr-" + n + ".txt");

    std::vector<std::string> args{binary_, "--headless", "--script", scriptFile};
    bool documentsGiven = false;
    for (const auto& [name, value] : flags_) documentsGiven = documentsGiven || name == "--documents";
    if (!documentsGiven) args.insert(args.end(), {"--documents", path("documents")});
    for (const auto& [name, value] : flags_) {
        args.push_back(name);
        if (!value.empty()) args.push_back(value);
    }
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change until the spawn;
    // envStrings below follows the same rule.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        // Comparing with the "=" included keeps an override of LANG from also dropping LANGUAGE.
        // Replaced entries are left out so that the child sees one value per name.
        for (const auto& [name, value] : env_) replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) envStrings.push_back(entry);
    }
    for (const auto& [name, value] : env_) envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Output goes to files rather than pipes, so the child cannot block on a full pipe while the
    // loop below only waits.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, binary_.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    // posix_spawn returns the error number instead of setting errno. On this path exitCode stays
    // -1 and there is no child to wait for.
    if (spawned != 0) {
        result.errors = "cannot start " + binary_ + ": " + std::strerror(spawned);
        return result;
    }
    // The steady clock keeps the limit right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_);
    int status = 0;
    while (true) {
        // WNOHANG returns 0 while the child still runs, which lets the loop check the deadline
        // about every 5 ms.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // This blocking wait reaps the killed child, so no zombie stays behind and its output
            // is complete before it is read.
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal, such as a crash, has no exit code and keeps -1.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.log = readFile(outFile);
    result.errors = readFile(errFile);
    if (result.timedOut) result.errors += "\n(killed after " + std::to_string(timeout_) + " s)";
    return result;
}

Dump AppRunner::dump(const std::string& name) {
    // Clearing first makes lastError() speak of the latest dump only.
    lastError_.clear();
    auto d = readDump(path(name), &lastError_);
    return d ? *d : Dump{};
}

}  // namespace apptest

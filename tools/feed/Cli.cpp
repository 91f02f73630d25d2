#include "tools/feed/Cli.h"

#include <charconv>
#include <chrono>
#include <optional>

#include "tools/feed/Importer.h"

namespace feed {
namespace {

bool toInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads the flag's value into the command; an error message when the value is no good.
using Apply = std::optional<std::string> (*)(Command&, const std::string&);

struct Flag {
    const char* name;
    const char* value;  // nullptr for a switch
    const char* help;   // lines after the first start with a newline and the indent
    Apply apply;
};

std::optional<std::string> number(const char* flag, const std::string& v, int& out) {
    if (toInt(v, out)) return std::nullopt;
    return std::string(flag) + " wants a number, not " + v;
}

// One table drives both the parser and the help text, so no flag goes unlisted.
const Flag kFlags[] = {
    {"--port", "N", "port (default 8765, 0 picks a free one)",
     [](Command& c, const std::string& v) { return number("--port", v, c.options.port); }},
    {"--host", "ADDR", "address to listen on (default 127.0.0.1; 0.0.0.0 for every one)",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         c.options.host = v;
         return std::nullopt;
     }},
    {"--web", "DIR",
     "serve the files of DIR beside the feed, from the same origin\n"
     "(index.html for /); nothing outside DIR is ever served",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         c.options.webDir = v;
         return std::nullopt;
     }},
    {"--data", "DIR", "tournament folder (default: the sample Copa América)",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         c.options.dataDir = v;
         return std::nullopt;
     }},
    {"--bracket", "P", "knock-out picture: a PNG, or a folder with manifest.json",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         c.options.bracket = v;
         return std::nullopt;
     }},
    {"--today", "DAY",
     "tournament day that falls on today's date; every date moves\n"
     "by whole days and statuses follow the clock",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         c.options.today = v;
         return std::nullopt;
     }},
    {"--now", "INSTANT",
     "the current instant on the moved calendar (default: real clock);\n"
     "it stands still unless --run-clock is given",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         c.options.now = v;
         return std::nullopt;
     }},
    {"--run-clock", nullptr, "let the clock run on from --now in real time",
     [](Command& c, const std::string&) -> std::optional<std::string> {
         c.options.runClock = true;
         return std::nullopt;
     }},
    {"--fault", "F",
     "http-404, http-500, null-body, invalid-json, truncated, slow, drop,\n"
     "trickle, huge-picture, long-name, once;\n"
     "optionally :fixtures, :squads, :image, :competitions (the other competitions'\n"
     "pictures) or :all (default all); may repeat",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         auto fault = parseFault(v);
         if (!fault) return "unknown fault " + v;
         c.options.faults.push_back(*fault);
         return std::nullopt;
     }},
    {"--slow-ms", "N", "delay of the slow fault (default 40000)",
     [](Command& c, const std::string& v) { return number("--slow-ms", v, c.options.slowMs); }},
    {"--import", "SOURCE",
     "serve open data in the football.json form instead of --data: a file,\n"
     "a folder holding one (with NAME.squads.json, NAME.stadiums.json and\n"
     "NAME.groups.json when present) or an http(s) address; bad data\n"
     "ends the start with exit code 2",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         c.options.importSource = v;
         return std::nullopt;
     }},
    {"--refresh", "S",
     "with an address: read it again every S seconds (default 60), keeping\n"
     "the last good copy when a read fails",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         int seconds = 0;
         if (!toInt(v, seconds) || seconds <= 0) return "--refresh wants a number of seconds, not " + v;
         c.options.refresh = std::chrono::seconds{seconds};
         return std::nullopt;
     }},
    {"--import-deadline", "S",
     "the most one read of an --import address may take, in seconds\n"
     "(default 30); its body may be at most 16 MiB",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         int seconds = 0;
         if (!toInt(v, seconds) || seconds <= 0) return "--import-deadline wants a number of seconds, not " + v;
         c.options.importDeadline = std::chrono::seconds{seconds};
         return std::nullopt;
     }},
    {"--utc-offset", "O",
     "zone (+HH:MM or -HH:MM) of kick-off times that carry no offset of their\n"
     "own (\"13:00 UTC-6\", as in the World Cup 2026 file, is used as given)\n"
     "and whose ground has no zone in the stadiums file; default -04:00,\n"
     "US Eastern summer time, in which the Copa América 2024 file is written",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         auto offset = parseUtcOffset(v);
         if (!offset) return "--utc-offset wants +HH:MM or -HH:MM, not " + v;
         c.options.utcOffsetMinutes = *offset;
         return std::nullopt;
     }},
    {"--check", "FILE", "validate a fixtures or squads document; exit 0 when valid",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         c.kind = Command::Kind::Check;
         c.path = v;
         return std::nullopt;
     }},
    {"--write-brackets", "OUTDIR",
     "write the knock-out pictures of the tournament as SVG, with a\n"
     "manifest, into OUTDIR for the build to rasterise, and exit",
     [](Command& c, const std::string& v) -> std::optional<std::string> {
         c.kind = Command::Kind::WriteBrackets;
         c.path = v;
         return std::nullopt;
     }},
    {"--help", nullptr, "list the flags and exit",
     [](Command& c, const std::string&) -> std::optional<std::string> {
         c.kind = Command::Kind::Help;
         return std::nullopt;
     }},
};

const Flag* findFlag(const std::string& arg) {
    if (arg == "-h") return findFlag("--help");
    for (const Flag& f : kFlags)
        if (arg == f.name) return &f;
    return nullptr;
}

}  // namespace

std::string usage() {
    std::string out =
        "usage: golmundo-feed [--host ADDR] [--port N] [--web DIR]\n"
        "                     [--data DIR | --import SOURCE [--refresh S] [--import-deadline S] [--utc-offset +HH:MM]]\n"
        "                     [--bracket PNG|DIR]\n"
        "                     [--today YYYY-MM-DD] [--now YYYY-MM-DDTHH:MM:SSZ] [--run-clock]\n"
        "                     [--fault MODE[:RESOURCE]]... [--slow-ms N]\n"
        "       golmundo-feed --check FILE\n"
        "       golmundo-feed --write-brackets OUTDIR [--data DIR]\n"
        "\n";
    constexpr size_t column = 27;
    const std::string indent(column, ' ');
    for (const Flag& f : kFlags) {
        std::string head = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
        head.append(head.size() < column ? column - head.size() : 1, ' ');
        std::string help = f.help;
        for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
            help.insert(at + 1, indent);
        out += head + help + "\n";
    }
    return out;
}

Command parseCommandLine(const std::vector<std::string>& args) {
    Command command;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Flag* flag = findFlag(arg);
        if (!flag) {
            command.error = (arg.rfind("-", 0) == 0 ? "unknown flag " : "unknown argument ") + arg;
            return command;
        }
        std::string v;
        if (flag->value) {
            if (i + 1 >= args.size()) {
                command.error = arg + " needs a value";
                return command;
            }
            v = args[++i];
        }
        if (auto error = flag->apply(command, v)) {
            command.error = *error;
            return command;
        }
    }
    if (!command.options.importSource.empty() && !command.options.dataDir.empty())
        command.error = "--import and --data name two tournaments: give one";
    return command;
}

}  // namespace feed

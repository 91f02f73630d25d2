/*
 * Turns the program's arguments into one Command that main acts on, and supplies the help text.
 * parseCommandLine walks the arguments once from left to right, storing settings in
 * command.options and the chosen job in command.kind and command.path. The first bad argument ends
 * the walk with a message in command.error, which main tests before it looks at the kind, so a
 * half-filled command is never run.
 */
#include "tools/feed/cli.h"

#include <charconv>

#include "tools/feed/importer.h"

namespace feed {
namespace {

// Accepts text only when the whole of it is a decimal int: "8765" passes, while "80x", "+80", "
// 80" and an empty string fail, as does a number too large for int. After "80x" out already holds
// 80, so callers must drop it on false.
bool toInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// main prints this to standard output for help and to standard error after a parse error. The
// defaults quoted here are plain text, so a changed default must be edited here too.
std::string usage() {
    return "usage: golmundo-feed [--port N] [--data DIR | --import SOURCE [--refresh S] [--utc-offset +HH:MM]]\n"
           "                     [--bracket PNG|DIR]\n"
           "                     [--today YYYY-MM-DD] [--now YYYY-MM-DDTHH:MM:SSZ] [--run-clock]\n"
           "                     [--fault MODE[:RESOURCE]]... [--slow-ms N]\n"
           "       golmundo-feed --check FILE\n"
           "       golmundo-feed --write-brackets OUTDIR [--data DIR]\n"
           "\n"
           "  --port N         port on 127.0.0.1 (default 8765, 0 picks a free one)\n"
           "  --data DIR       tournament folder (default: the sample Copa América)\n"
           "  --bracket P      knock-out picture: a PNG, or a folder with manifest.json\n"
           "  --today DAY      tournament day that falls on today's date; every date moves\n"
           "                   by whole days and statuses follow the clock\n"
           "  --now INSTANT    the current instant on the moved calendar (default: real clock);\n"
           "                   it stands still unless --run-clock is given\n"
           "  --fault F        http-404, http-500, null-body, invalid-json, truncated, slow, drop;\n"
           "                   optionally :fixtures, :squads, :image or :all (default all)\n"
           "  --slow-ms N      delay of the slow fault (default 40000)\n"
           "  --check FILE     validate a fixtures or squads document; exit 0 when valid\n"
           "  --import SOURCE  serve open data in the football.json form instead of --data: a file,\n"
           "                   a folder holding one (with NAME.squads.json, NAME.stadiums.json and\n"
           "                   NAME.groups.json when present) or an http(s) address; bad data\n"
           "                   ends the start with exit code 2\n"
           "  --refresh S      with an address: read it again every S seconds (default 60), keeping\n"
           "                   the last good copy when a read fails\n"
           "  --utc-offset O   zone (+HH:MM or -HH:MM) of kick-off times that carry no offset of their\n"
           "                   own (\"13:00 UTC-6\", as in the World Cup 2026 file, is used as given)\n"
           "                   and whose ground has no zone in the stadiums file; default -04:00,\n"
           "                   US Eastern summer time, in which the Copa América 2024 file is written\n";
}

Command parseCommandLine(const std::vector<std::string>& args) {
    Command command;
    // Returns a copy of the command with the settings read so far; a non-empty error is what marks
    // it as failed.
    auto fail = [&](std::string message) {
        command.error = std::move(message);
        return command;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves the shared index past the value, so the loop does not read it as an option; arg
        // still refers to the option itself. The value may start with a dash, which "--utc-offset
        // -04:00" needs.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            command.kind = Command::Kind::Help;
        } else if (arg == "--run-clock") {
            // Options without a value must be tested above the value(v) branch, or they would
            // swallow the next argument.
            command.options.runClock = true;
        } else if (!value(v)) {
            // Reached only by the last argument: "--port" there needs a value, a bare "foo" is
            // unknown. Every branch below can rely on v being filled.
            return fail(arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg);
        } else if (arg == "--port") {
            if (!toInt(v, command.options.port)) return fail("--port wants a number, not " + v);
        } else if (arg == "--slow-ms") {
            if (!toInt(v, command.options.slowMs)) return fail("--slow-ms wants a number, not " + v);
        } else if (arg == "--data") {
            command.options.dataDir = v;
        } else if (arg == "--bracket") {
            command.options.bracket = v;
        } else if (arg == "--today") {
            command.options.today = v;
        } else if (arg == "--now") {
            command.options.now = v;
        } else if (arg == "--fault") {
            auto fault = parseFault(v);
            if (!fault) return fail("unknown fault " + v);
            // Faults add up over repeated options, whereas a repeated --port or --data keeps the
            // last value.
            command.options.faults.push_back(*fault);
        } else if (arg == "--import") {
            command.options.importSource = v;
        } else if (arg == "--refresh") {
            // Read into a local first, so that zero and negative periods are refused before the
            // option is set.
            int seconds = 0;
            if (!toInt(v, seconds) || seconds <= 0) return fail("--refresh wants a number of seconds, not " + v);
            command.options.refresh = std::chrono::seconds{seconds};
        } else if (arg == "--utc-offset") {
            auto offset = parseUtcOffset(v);
            if (!offset) return fail("--utc-offset wants +HH:MM or -HH:MM, not " + v);
            command.options.utcOffsetMinutes = *offset;
        } else if (arg == "--check") {
            // Shares kind and path with --write-brackets; when both are given, the later one wins.
            command.kind = Command::Kind::Check;
            command.path = v;
        } else if (arg == "--write-brackets") {
            command.kind = Command::Kind::WriteBrackets;
            command.path = v;
        } else {
            return fail("unknown argument " + arg);
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (!command.options.importSource.empty() && !command.options.dataDir.empty())
        return fail("--import and --data name two tournaments: give one");
    return command;
}

}  // namespace feed
